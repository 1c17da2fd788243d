#pragma once
// Finds the package files (".mvs", any case) in the installer's folder.
#include <filesystem>
#include <string>
#include <vector>

namespace tesselino::setup {

// Names only, at most 100. Names are taken in a stable order (case-insensitive
// by name) rather than the file system's arbitrary one, so the choice list
// does not change from run to run. A file whose header tag is not 120, or that
// cannot be read as far as its tag, is not a package and is passed over.
std::vector<std::string> FindPackages(const std::filesystem::path& folder);

}  // namespace tesselino::setup
