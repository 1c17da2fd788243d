#pragma once
// Sizes a picture file may declare before we allocate anything for it. A
// damaged or hostile file must not make us reserve gigabytes.
//
// Readers that stream rows into the scaler only need the side limit; readers
// that must hold the whole decoded picture at once also need the pixel limit.
// A side beyond the limit is Problem::Kind::TooLarge, too many pixels to hold
// TooLargeToHold; PictureProblemText says which to the player.
#include "platform/Problem.h"

#include <cstdint>

namespace tesselino {

inline constexpr std::int64_t kMaxPictureSide = 30000;
// 64 Mi pixels: 256 MiB at 32 bits per pixel.
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{64} * 1024 * 1024;

// Refuses a negative size (InvalidInput) and a side above kMaxPictureSide
// (TooLarge).
Result<void> CheckPictureSides(std::int64_t width, std::int64_t height);
// CheckPictureSides, and also more than kMaxPicturePixels pixels (TooLargeToHold).
Result<void> CheckPictureSize(std::int64_t width, std::int64_t height);

}  // namespace tesselino
