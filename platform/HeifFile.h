#pragma once
// HEIC/HEIF and AVIF pictures through libheif: the primary picture, with the
// file's rotation, mirroring and cropping applied by libheif. Alpha is
// blended over white; an ICC profile is applied. The decoded picture is held
// whole, so the pixel limit applies.
#include "platform/LoadedPicture.h"
#include "platform/Problem.h"

#include <cstdint>
#include <span>

namespace tesselino {

// Whether the bytes begin like a HEIF or AVIF file (an "ftyp" box with a
// brand libheif takes).
bool LooksLikeHeif(std::span<const std::uint8_t> bytes);

Result<LoadedPicture> DecodeHeif(std::span<const std::uint8_t> bytes, PictureFit fit = {});

}  // namespace tesselino
