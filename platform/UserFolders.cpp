/*
 * Finds the player's folders from the environment, the password database and user-dirs.dirs, and
 * makes folders one level at a time. HomeFolder feeds XdgBaseFolder and UserDir. UserDir reads the
 * file under the config base folder and hands its text to UserDirFromText, which does all the
 * parsing without touching the disk.
 */
#include "platform/UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tesselino {

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

void DropTrailingSlashes(std::string& path)
{
    // Keeps a lone "/" as it is, so the root stays a valid path.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
}

Result<void> MakeOneFolder(const std::string& path, mode_t mode)
{
    if (::mkdir(path.c_str(), mode) == 0)
        return {};
    const int error = errno;
    struct stat info {};
    if (error == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return {};
    if (error == EEXIST)
        return Fail("\"" + path + "\" is no folder", Problem::Kind::InvalidInput, ENOTDIR);
    return SystemFail("cannot make the folder \"" + path + "\"", error);
}

}  // namespace

std::string HomeFolder()
{
    std::string home = Environment("HOME");
    if (home.empty()) {
        if (const passwd* entry = ::getpwuid(::geteuid()))
            home = entry->pw_dir;
    }
    DropTrailingSlashes(home);
    return home;
}

std::string XdgBaseFolder(const char* variable, std::string_view fallbackBelowHome)
{
    std::string value = Environment(variable);
    // A relative or empty value is ignored, as if the variable were unset.
    if (value.empty() || value.front() != '/')
        return HomeFolder() + "/" + std::string(fallbackBelowHome);
    DropTrailingSlashes(value);
    return value;
}

std::string UserDirFromText(std::string_view userDirsText, std::string_view key, const std::string& home)
{
    const std::string prefix = std::string(key) + "=\"";
    std::string found;
    std::size_t start = 0;
    while (start < userDirsText.size()) {
        std::size_t end = userDirsText.find('\n', start);
        if (end == std::string_view::npos)
            end = userDirsText.size();
        const std::string_view line = userDirsText.substr(start, end - start);
        start = end + 1;

        const std::size_t at = line.find_first_not_of(" \t");
        if (at == std::string_view::npos || line.substr(at, prefix.size()) != prefix)
            continue;
        // The prefix itself ends in a quote, so close lands on that quote when the line has no
        // closing one, and such a line is skipped.
        const std::size_t close = line.rfind('"');
        if (close <= at + prefix.size() - 1)
            continue;
        std::string value;
        // Only \" and \\ are escaped in this file.
        for (std::size_t i = at + prefix.size(); i < close; ++i) {
            if (line[i] == '\\' && i + 1 < close)
                ++i;
            value += line[i];
        }
        // "$HOME/Bilder" becomes home + "/Bilder"; a value that is still not absolute after this
        // is skipped.
        if (value == "$HOME" || value.starts_with("$HOME/"))
            value = home + value.substr(5);
        if (value.empty() || value.front() != '/')
            continue;
        DropTrailingSlashes(value);
        // Every matching line overwrites found, so the last valid one wins.
        found = value;
    }
    return found;
}

std::string UserDir(std::string_view key, std::string_view fallbackBelowHome)
{
    const std::string home = HomeFolder();
    std::ifstream in(XdgBaseFolder("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
    // A missing file leaves the stream failed and the text empty, which leads to the fallback.
    const std::string text(std::istreambuf_iterator<char>(in), {});
    std::string folder = UserDirFromText(text, key, home);
    return folder.empty() ? home + "/" + std::string(fallbackBelowHome) : folder;
}

Result<void> MakeFolders(const std::string& path, unsigned lastMode)
{
    // The search starts after position 0, so an absolute path never tries to make "". For
    // "/a/b/c", the parents "/a" and "/a/b" are made with 0777 before the last folder gets
    // lastMode.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        TRY(MakeOneFolder(path.substr(0, slash), 0777));
    return MakeOneFolder(path, static_cast<mode_t>(lastMode));
}

}  // namespace tesselino
