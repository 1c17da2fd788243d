#pragma once
// Undoes an installation from its uninstall data: removes every recorded
// file, the data file itself, then every recorded folder that is now empty,
// innermost first, and the recorded uninstall key with the parent keys it
// leaves empty. A folder that still holds something it did not record is
// left standing.
//
// The data file is trusted no further than it must be: a file is removed only
// when it lies inside the install folder (the folder of the data file), the
// start-menu folder or the desktop folder, without a symbolic link on the
// way; a folder only when it lies inside one of them or on the way to one;
// and a registry key only when it is an uninstall entry whose
// "UninstallString" names this folder's uninstaller.
#include "platform/Problem.h"
#include "setup/core/SetupPlaces.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tesselino::setup {

struct UninstallResult {
    std::string displayName;
    std::vector<std::string> keptFolders;  // not empty: something else lives there
    std::vector<std::string> skipped;      // recorded, but outside what the installation may touch
    std::vector<std::string> failures;     // could not be removed, with the reason
};

class Uninstaller {
public:
    // Reads mvuninstall.dat from the folder.
    static Result<Uninstaller> load(const std::filesystem::path& folder, const SetupPlaces& places);

    const std::string& displayName() const { return displayName_; }
    // Prints one line per removed item.
    UninstallResult run(std::ostream& out) const;

private:
    std::string dataFile_;
    std::string installFolder_;  // with a trailing '/'
    std::vector<std::string> roots_;
    std::string displayName_;
    std::vector<std::string> files_;
    std::vector<std::string> folders_;
    std::vector<std::string> registryKeys_;
};

}  // namespace tesselino::setup
