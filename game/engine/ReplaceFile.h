#pragma once
// Writes a whole file through a temporary file in the same folder and a
// rename, so a failed write never destroys the previous file.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <string>

namespace tesselino {

std::expected<void, std::string> ReplaceFile(const std::filesystem::path& file,
                                             std::span<const std::uint8_t> bytes);

}  // namespace tesselino
