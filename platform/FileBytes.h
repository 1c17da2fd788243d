#pragma once
// Whole-file reads and writes. A write replaces the target atomically: the
// bytes go to a temporary file in the same folder, which is then renamed over
// the target, so a failed write leaves the previous file as it was. A target
// that exists but is no regular file (a device, a pipe) is refused.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

namespace tesselino {

// Files larger than maxBytes are refused before anything is read. On failure
// *systemError (when given) receives the errno value, or 0 when the failure
// was not the system's.
std::expected<std::vector<std::uint8_t>, std::string> ReadFileBytes(
    const std::string& path, std::size_t maxBytes = std::size_t{1} << 30,
    int* systemError = nullptr);

std::expected<void, std::string> WriteFileAtomically(const std::string& path,
                                                     std::span<const std::uint8_t> bytes,
                                                     int* systemError = nullptr);

}  // namespace tesselino
