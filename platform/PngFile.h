#pragma once
// PNG pictures through libspng: every colour type and bit depth, palette and
// transparency, interlaced or not. Alpha is blended over white; the eXIf
// orientation and an iCCP profile are applied. A plain (not interlaced)
// picture streams its rows into the scaler and is never held whole.
#include "platform/LoadedPicture.h"
#include "platform/Problem.h"

#include <cstdint>
#include <span>

namespace tesselino {

Result<LoadedPicture> DecodePng(std::span<const std::uint8_t> bytes, PictureFit fit = {});

}  // namespace tesselino
