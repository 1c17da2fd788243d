#pragma once
// Whole-file reads and writes. A write replaces the target atomically: the
// bytes go to a temporary file in the same folder, which is then renamed over
// the target, so a failed write leaves the previous file as it was. A target
// that exists but is no regular file (a device, a pipe) is refused.
//
// A refusal of the system keeps its errno in Problem::systemError, with the
// kind NotFound or AccessDenied where it is one of those.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Problem.h"

namespace tesselino {

// Files larger than maxBytes are refused (TooLarge) before anything is read;
// a folder or device is refused as InvalidInput.
Result<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path, std::size_t maxBytes = std::size_t{1} << 30);

Result<void> WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace tesselino
