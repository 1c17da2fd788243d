#pragma once
// The folders the installer puts things into, on a freedesktop system.
#include <string>

namespace tesselino::setup {

struct SetupPlaces {
    // Where products go by default: /opt for root, else ~/.local/opt.
    std::string programFilesFolder;
    // ${XDG_DATA_HOME:-~/.local/share}/applications: the start menu.
    std::string startMenuFolder;
    // The user's XDG desktop folder.
    std::string desktopFolder;

    // All three without a trailing '/'.
    static SetupPlaces fromEnvironment();
};

// XDG_DESKTOP_DIR from the text of a user-dirs.dirs file ("$HOME/..." or an
// absolute path); empty when it names none.
std::string DesktopFolderFromUserDirs(const std::string& userDirsText, const std::string& home);

}  // namespace tesselino::setup
