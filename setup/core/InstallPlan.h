#pragma once
// Where every file and shortcut of a package goes, worked out and checked
// before anything is written. A package is outside input: names that would
// leave their folder, hold control characters or lead through a symbolic link
// are refused here, so a refusal leaves no trace.
#include "setup/core/Package.h"
#include "setup/core/PackageCheck.h"
#include "setup/core/SetupPlaces.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tesselino::setup {

struct PlannedLink {
    std::string path;
    std::string name;       // shown in menus: the link name without ".lnk" or ".desktop"
    std::size_t entry = 0;  // index into the package's entries
    bool onDesktop = false;
    std::vector<std::string> arguments;  // given to the program the link starts
};

struct InstallPlan {
    // The install folder in the one path form (NormalPath) with a trailing '/'.
    std::string installFolder;
    // Per entry: its folder (no trailing '/') and its full path.
    std::vector<std::string> folders;
    std::vector<std::string> paths;
    // Per entry in table order: the start-menu link, then the desktop link;
    // last the menu entry that uninstalls, when the package carries the
    // uninstaller.
    std::vector<PlannedLink> links;
    // The entry that is the product's uninstaller: a file of the install
    // folder itself named "mvuninstall" or, in older packages,
    // "mvuninstall.exe" (the Linux name wins when both are there).
    std::optional<std::size_t> uninstaller;
    // Why the plan cannot be carried out; empty when it can.
    std::vector<RefusedText> refused;
};

// The default install folder: program files folder and the package's folder,
// each followed by '/'.
std::string DefaultInstallFolder(const Package& package, const SetupPlaces& places);

// The folder a file goes to (no trailing '/'), in the one path form.
std::string DestinationFolder(const std::string& installFolder, const PackageEntry& entry);

// A link file's name: a trailing ".lnk" (any case) becomes ".desktop", and a
// name without ".desktop" gets it, so menus and desktops take it. A name that
// would then pass the 255 bytes a file name may have is shortened (at a
// character boundary) before ".desktop".
std::string DesktopFileName(const std::string& linkName);

// The menu name of the entry that uninstalls: "<programName> entfernen".
std::string UninstallLinkName(const Package& package);
// The argument that makes the uninstaller ask and answer in windows.
inline constexpr const char* kUninstallInWindows = "--windows";

// Looks at the disk only to find symbolic links on the way.
InstallPlan PlanInstallation(const Package& package, const std::string& installFolder, const std::string& programGroup,
                             const SetupPlaces& places);

}  // namespace tesselino::setup
