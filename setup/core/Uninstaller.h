#pragma once
// Undoes an installation from its uninstall data: removes every recorded
// file, every recorded folder that is then empty (innermost first), the
// recorded uninstall key with the parent keys it leaves empty, and last the
// uninstaller and its data file. A folder that still holds something it did
// not record is left standing.
//
// It never claims more than it did: when anything it should remove is left
// (outside what it may touch, busy, no rights), it keeps its data file,
// rewritten with what is left, itself and the registry key, so that a second
// run can finish the job.
//
// The data file is trusted no further than it must be: recorded paths are
// judged in the installer's one path form (NormalPath); a file is removed
// only when it lies inside the install folder (the folder of the data file),
// the start-menu folder or the desktop folder, without a symbolic link on
// the way; a folder only when it lies inside one of them or on the way to
// one; and a registry key only when it is an uninstall entry whose
// "UninstallString" names this folder's uninstaller.
#include "platform/Problem.h"
#include "platform/Registry.h"
#include "setup/core/SetupPlaces.h"
#include "setup/core/UninstallData.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tesselino::setup {

struct UninstallResult {
    std::string displayName;
    std::vector<std::string> keptFolders;  // not empty: something else lives there
    std::vector<std::string> skipped;      // recorded, but outside what the installation may touch
    std::vector<std::string> failures;     // could not be removed: the path, ": " and a German reason
    // Everything was removed, the records too. Otherwise the records stay.
    bool complete = false;
};

class Uninstaller {
public:
    // Reads mvuninstall.dat from the folder.
    static Result<Uninstaller> load(const std::filesystem::path& folder, const SetupPlaces& places);
    // Where load looks for the data.
    static std::string dataFilePath(const std::filesystem::path& folder);

    const std::string& displayName() const { return displayName_; }
    // The folder of the data file, with a trailing '/'.
    const std::string& installFolder() const { return installFolder_; }
    // Prints one line per removed or kept item.
    UninstallResult run(std::ostream& out) const;

private:
    struct Recorded {
        std::string line;    // as the data file has it
        std::string normal;  // in the one path form; empty when it has none
    };
    bool insideRoot(const std::string& path) const;
    bool onTheWay(const std::string& folder) const;
    bool isOwnProgram(const std::string& path) const;
    void keepRecords(const std::vector<std::string>& gone, UninstallResult& result) const;

    std::string dataFile_;
    std::string installFolder_;  // with a trailing '/'
    std::vector<std::string> roots_;
    std::string displayName_;
    UninstallData data_;
    std::vector<Recorded> files_;
    std::vector<Recorded> folders_;
    struct RecordedKey {
        RegistryHive hive;
        std::string path;  // below the hive
    };
    std::vector<RecordedKey> registryKeys_;
};

}  // namespace tesselino::setup
