/*
 * Works out the installer's target folders from the effective user and the XDG environment. Root
 * gets /opt and a shared menu folder chosen by SystemMenuFolder; any other user gets folders under
 * the home directory.
 */
#include "setup/core/SetupPlaces.h"

#include "platform/UserFolders.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace tesselino::setup {

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// An existing applications folder decides alone; while it is missing, the data folder itself must
// be writable so that it can be created there.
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
    // The <= also visits the piece after a final colon, so "/a:" yields "/a" and an empty piece,
    // which is then dropped.
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos)
            end = list.size();
        std::string folder = list.substr(start, end - start);
        start = end + 1;
        // Trailing slashes are cut so that "/usr/local/share/" matches the preferred entry; a lone
        // "/" is kept.
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        // Relative entries are invalid in the list and are ignored.
        if (!folder.empty() && folder.front() == '/')
            folders.push_back(folder);
    }
    // The preferred folder wins wherever it stands in the list; only after it does list order
    // decide.
    if (std::find(folders.begin(), folders.end(), preferred) != folders.end() && MayWriteMenuIn(preferred))
        return preferred + "/applications";
    for (const std::string& folder : folders) {
        if (folder != "/" && MayWriteMenuIn(folder))
            return folder + "/applications";
    }
    return preferred + "/applications";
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
                                  : XdgBaseFolder("XDG_DATA_HOME", ".local/share") + "/applications";
    places.desktopFolder = UserDir("XDG_DESKTOP_DIR", "Desktop");
    return places;
}

}  // namespace tesselino::setup
