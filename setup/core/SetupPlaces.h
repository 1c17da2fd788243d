#pragma once
// The folders the installer puts things into, on a freedesktop system.
#include <string>

namespace tesselino::setup {

struct SetupPlaces {
    // Where products go by default: /opt for root, else ~/.local/opt.
    std::string programFilesFolder;
    // The start menu: for root the system's menu folder every user sees
    // (SystemMenuFolder), else ${XDG_DATA_HOME:-~/.local/share}/applications.
    std::string startMenuFolder;
    // The XDG desktop folder of the user who runs the installer; there is no
    // desktop shared by all users.
    std::string desktopFolder;
    // An installation for one user (not by root) records its uninstall entry
    // in HKEY_CURRENT_USER, which that user may write; one for everyone in
    // HKEY_LOCAL_MACHINE.
    bool perUser = false;

    // The folders without a trailing '/'.
    static SetupPlaces fromEnvironment();
};

// The menu folder for all users: the "applications" folder of
// /usr/local/share when that is one of the system data folders (the
// colon-separated dataDirs, $XDG_DATA_DIRS; empty means the default
// "/usr/local/share:/usr/share") and may be written, else of the first one
// that may be written, else /usr/local/share/applications. A data folder may
// be written when its "applications" folder, or it while that is missing, is
// writable for this process.
std::string SystemMenuFolder(const std::string& dataDirs);

}  // namespace tesselino::setup
