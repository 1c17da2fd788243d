/*
 * Chooses the folders that file dialogs start in and keeps the last-used ones in the settings.
 * OpenFolder and SaveFolder both try the remembered folder first, then DefaultFolder. SaveFolder
 * makes the default folder, while OpenFolder falls back to its parent and then home.
 * RememberFolderOf and RememberLastGame write what LastFolder and LastGame read.
 */
#include "game/persistence/FileFolders.h"

#include "game/persistence/Settings.h"
#include "platform/UserFolders.h"

#include <filesystem>
#include <tuple>

namespace tesselino {

namespace {

bool IsFolder(const std::string& path)
{
    std::error_code error;
    // The error_code overload turns a missing or inaccessible path into false instead of throwing.
    return !path.empty() && std::filesystem::is_directory(path, error);
}

std::string ParentOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    // A path with no slash or only a leading one, such as "/x", has the root as its parent.
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string LastFolder(FileKind kind)
{
    std::string folder = ReadSetting(FolderSettingName(kind));
    // Trailing slashes are cut but a lone "/" is kept, so "/home/p/" becomes "/home/p".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return IsFolder(folder) ? folder : std::string();
}

}  // namespace

const char* FolderSettingName(FileKind kind)
{
    switch (kind) {
    case FileKind::Pictures: return "bildladenpath";
    case FileKind::Games: return "spielladenpath";
    case FileKind::Exports: return "exportpath";
    }
    return "";
}

std::string DefaultFolder(FileKind kind)
{
    if (kind == FileKind::Pictures) {
        const std::string pictures = UserDir("XDG_PICTURES_DIR", "Pictures");
        return IsFolder(pictures) ? pictures : HomeFolder();
    }
    return UserDir("XDG_DOCUMENTS_DIR", "Documents") + "/Tesselino";
}

std::string OpenFolder(FileKind kind)
{
    if (std::string last = LastFolder(kind); !last.empty())
        return last;
    const std::string folder = DefaultFolder(kind);
    if (IsFolder(folder))
        return folder;
    if (IsFolder(ParentOf(folder)))
        return ParentOf(folder);
    return HomeFolder();
}

std::string SaveFolder(FileKind kind)
{
    if (std::string last = LastFolder(kind); !last.empty())
        return last;
    const std::string folder = DefaultFolder(kind);
    // When the folder cannot be made, OpenFolder's chain of parent and home decides.
    if (MakeFolders(folder))
        return folder;
    return OpenFolder(kind);
}

std::string LastGame()
{
    const std::string path = ReadSetting("letztesSpiel");
    std::error_code error;
    // A remembered game that is gone or is not a regular file gives an empty string.
    return !path.empty() && std::filesystem::is_regular_file(path, error) ? path : std::string();
}

void RememberLastGame(const std::string& path)
{
    std::ignore = WriteSetting("letztesSpiel", path);  // only the offer on the empty field is lost
}

void RememberFolderOf(FileKind kind, const std::string& filePath)
{
    // A bare file name has no parent, so nothing is remembered.
    const std::string folder = std::filesystem::path(filePath).parent_path().string();
    if (folder.empty())
        return;
    std::ignore = WriteSetting(FolderSettingName(kind), folder);  // only a convenience is lost
}

}  // namespace tesselino
