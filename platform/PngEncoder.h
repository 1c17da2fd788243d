#pragma once
// PNG files of 24- and 32-bit pictures through libspng: 8-bit RGB, no
// transparency, rows handed to the encoder one at a time.
#include "platform/Picture.h"
#include "platform/Problem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tesselino {

Result<std::vector<std::uint8_t>> EncodePng(const Picture& picture);
// Replaces the file atomically.
Result<void> WritePngFile(const std::string& path, const Picture& picture);

}  // namespace tesselino
