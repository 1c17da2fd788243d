#pragma once
// Undoes an installation from its uninstall data: removes every recorded
// file, the data file itself, then every recorded folder that is now empty,
// innermost first, and the recorded registry keys. A folder that still holds
// something it did not record is left standing.
#include <expected>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tesselino::setup {

struct UninstallResult {
    std::string displayName;
    std::vector<std::string> keptFolders; // not empty: something else lives there
    std::vector<std::string> failures;    // could not be removed, with the reason
};

class Uninstaller {
public:
    // Reads mvuninstall.dat from the folder; the error says why not.
    static std::expected<Uninstaller, std::string> load(const std::filesystem::path& folder);

    const std::string& displayName() const { return displayName_; }
    // Prints one line per removed item.
    UninstallResult run(std::ostream& out) const;

private:
    std::filesystem::path dataFile_;
    std::string displayName_;
    std::vector<std::string> files_;
    std::vector<std::string> folders_;
    std::vector<std::string> registryKeys_;
};

} // namespace tesselino::setup
