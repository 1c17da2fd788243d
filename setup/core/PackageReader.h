#pragma once
// Reads the description of a package: header, block texts and file entries.
// The file contents are not read here; the copy step seeks to them.
#include "setup/core/Package.h"

#include "platform/Problem.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tesselino::setup {

// What the user is told about any damaged or unreadable package.
inline constexpr const char* kPackageReadError = "Fehler beim Lesen der Installationsdatei";

// The bytes up to the first zero byte, or all of them.
std::string BlockText(std::span<const std::uint8_t> block);

// The header's format tag; fails when the file cannot be opened or is
// shorter than a header (then it is not a package).
Result<std::uint32_t> ReadPackageTag(const std::filesystem::path& path);

// Every size is checked against the file before anything is read or
// allocated. The problem names what broke. Packages with more than 100
// entries, with a run file out of range, or whose contents lie beyond the
// file's end are refused as well. The names in it are not checked here (see
// PackageCheck).
Result<Package> ReadPackage(const std::filesystem::path& path);

}  // namespace tesselino::setup
