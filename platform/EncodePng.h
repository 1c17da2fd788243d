#pragma once
// A picture as the bytes of an 8-bit RGB PNG file (libspng).
#include <cstdint>
#include <vector>

#include "platform/Picture.h"
#include "platform/Problem.h"

namespace tesselino {

Result<std::vector<std::uint8_t>> EncodePng(const Picture& picture);

}  // namespace tesselino
