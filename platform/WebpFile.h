#pragma once
// WebP pictures through libwebp, lossy and lossless; of an animation the
// first frame. Alpha is blended over white; the EXIF orientation and an ICCP
// profile are applied. The decoded picture is held whole, so the pixel limit
// applies.
#include "platform/LoadedPicture.h"
#include "platform/Problem.h"

#include <cstdint>
#include <span>

namespace tesselino {

Result<LoadedPicture> DecodeWebp(std::span<const std::uint8_t> bytes, PictureFit fit = {});

}  // namespace tesselino
