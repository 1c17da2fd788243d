#pragma once
// Writes a whole buffer to an open file, across short writes and signals.
#include "platform/Problem.h"

#include <cstdint>
#include <span>

namespace tesselino {

// On failure the problem's systemError is the errno of the failed write (and
// errno keeps it).
Result<void> WriteAllBytes(int fd, std::span<const std::uint8_t> bytes);

}  // namespace tesselino
