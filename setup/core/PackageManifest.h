#pragma once
// The package builder's manifest: a small UTF-8 text that describes a package
// and names the files that go into it (format in the README, "Packages").
#include "platform/Problem.h"
#include "setup/core/Package.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tesselino::setup {

struct PackageManifest {
    Package description;
    // One source file per entry, resolved against the folder given to parse.
    std::vector<std::filesystem::path> sources;
};

// Errors name the line. File names and folders that the installer would
// refuse are refused here already. The manifest is the package maker's text,
// and mvpack shows its problems as they are: their messages are German.
Result<PackageManifest> ParsePackageManifest(std::string_view text, const std::filesystem::path& sourceFolder);

}  // namespace tesselino::setup
