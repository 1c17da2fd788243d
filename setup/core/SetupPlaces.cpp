#include "setup/core/SetupPlaces.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace tesselino::setup {

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string HomeFolder()
{
    std::string home = Environment("HOME");
    if (home.empty()) {
        if (const passwd* entry = getpwuid(geteuid()))
            home = entry->pw_dir;
    }
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    return home;
}

// An XDG base folder: the variable when it holds an absolute path, else the fallback.
std::string BaseFolder(const char* variable, const std::string& fallback)
{
    std::string value = Environment(variable);
    if (value.empty() || value.front() != '/')
        return fallback;
    while (value.size() > 1 && value.back() == '/')
        value.pop_back();
    return value;
}

bool MayWriteMenuIn(const std::string& dataFolder)
{
    const std::string menu = dataFolder + "/applications";
    if (::access(menu.c_str(), F_OK) == 0)
        return ::access(menu.c_str(), W_OK) == 0;
    return ::access(dataFolder.c_str(), W_OK) == 0;
}

}  // namespace

std::string SystemMenuFolder(const std::string& dataDirs)
{
    const std::string preferred = "/usr/local/share";
    std::vector<std::string> folders;
    const std::string list = dataDirs.empty() ? preferred + ":/usr/share" : dataDirs;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos)
            end = list.size();
        std::string folder = list.substr(start, end - start);
        start = end + 1;
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        // Relative entries are invalid in the list and are ignored.
        if (!folder.empty() && folder.front() == '/')
            folders.push_back(folder);
    }
    if (std::find(folders.begin(), folders.end(), preferred) != folders.end() && MayWriteMenuIn(preferred))
        return preferred + "/applications";
    for (const std::string& folder : folders) {
        if (folder != "/" && MayWriteMenuIn(folder))
            return folder + "/applications";
    }
    return preferred + "/applications";
}

std::string DesktopFolderFromUserDirs(const std::string& userDirsText, const std::string& home)
{
    std::string found;
    std::size_t start = 0;
    while (start < userDirsText.size()) {
        std::size_t end = userDirsText.find('\n', start);
        if (end == std::string::npos)
            end = userDirsText.size();
        std::string line = userDirsText.substr(start, end - start);
        start = end + 1;

        const std::string key = "XDG_DESKTOP_DIR=\"";
        const std::size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line.compare(at, key.size(), key) != 0)
            continue;
        const std::size_t close = line.rfind('"');
        if (close <= at + key.size() - 1)
            continue;
        std::string value;
        // Only \" and \\ are escaped in this file.
        for (std::size_t i = at + key.size(); i < close; ++i) {
            if (line[i] == '\\' && i + 1 < close)
                ++i;
            value += line[i];
        }
        if (value == "$HOME" || value.starts_with("$HOME/"))
            value = home + value.substr(5);
        if (value.empty() || value.front() != '/')
            continue;
        while (value.size() > 1 && value.back() == '/')
            value.pop_back();
        found = value;
    }
    return found;
}

SetupPlaces SetupPlaces::fromEnvironment()
{
    const std::string home = HomeFolder();
    SetupPlaces places;
    // Root installs for everyone.
    const bool root = geteuid() == 0;
    places.perUser = !root;
    places.programFilesFolder = root ? "/opt" : home + "/.local/opt";
    places.startMenuFolder = root ? SystemMenuFolder(Environment("XDG_DATA_DIRS"))
                                  : BaseFolder("XDG_DATA_HOME", home + "/.local/share") + "/applications";

    const std::string config = BaseFolder("XDG_CONFIG_HOME", home + "/.config");
    std::ifstream in(config + "/user-dirs.dirs");
    const std::string text(std::istreambuf_iterator<char>(in), {});
    places.desktopFolder = DesktopFolderFromUserDirs(text, home);
    if (places.desktopFolder.empty())
        places.desktopFolder = home + "/Desktop";
    return places;
}

}  // namespace tesselino::setup
