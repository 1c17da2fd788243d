#pragma once
// WebP pictures through libwebp, lossy and lossless; of an animation the
// first frame. Alpha is blended over white; the EXIF orientation and an ICCP
// profile are applied. A picture larger than the box comes out of libwebp
// already shrunk; a lossy one is decoded a few rows at a time, a lossless
// one is held whole by libwebp and so keeps to the pixel limit
// (TooLargeToHold).
#include "platform/LoadedPicture.h"
#include "platform/Problem.h"

#include <cstdint>
#include <span>

namespace tesselino {

Result<LoadedPicture> DecodeWebp(std::span<const std::uint8_t> bytes, PictureFit fit = {});

}  // namespace tesselino
