#pragma once
// Where every file and shortcut of a package goes, worked out and checked
// before anything is written. A package is outside input: names that would
// leave their folder are refused here, so a refusal leaves no trace.
#include "setup/core/Package.h"
#include "setup/core/SetupPlaces.h"

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <vector>

namespace tesselino::setup {

struct PlannedLink {
    std::string path;
    std::size_t entry = 0; // index into the package's entries
    bool onDesktop = false;
};

struct InstallPlan {
    // The install folder with '/' for every separator and a trailing '/'.
    std::string installFolder;
    // Per entry: its folder (no trailing '/') and its full path.
    std::vector<std::string> folders;
    std::vector<std::string> paths;
    // Per entry in table order: the start-menu link, then the desktop link.
    std::vector<PlannedLink> links;
};

// The default install folder: program files folder and the package's folder,
// each followed by '/'.
std::string defaultInstallFolder(const Package& package, const SetupPlaces& places);

// The folder a file goes to (no trailing '/').
std::string destinationFolder(const std::string& installFolder, const PackageEntry& entry);

// A link file's name: a trailing ".lnk" (any case) becomes ".desktop".
std::string desktopFileName(const std::string& linkName);

// What is wrong with the user's install folder or program group, or nothing:
// the folder must be a full path and neither may climb out with "..".
std::optional<std::string> checkInstallFolder(const std::string& installFolder);
std::optional<std::string> checkProgramGroup(const std::string& programGroup);

// The message names what was refused and says nothing was installed.
std::expected<InstallPlan, std::string> planInstallation(const Package& package, const std::string& installFolder,
                                                         const std::string& programGroup,
                                                         const SetupPlaces& places);

} // namespace tesselino::setup
