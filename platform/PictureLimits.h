#pragma once
// Sizes a picture file may declare before we allocate anything for it. A
// damaged or hostile file must not make us reserve gigabytes.
#include <cstdint>
#include <string>

namespace tesselino {

inline constexpr std::int64_t kMaxPictureSide = 30000;
// 64 Mi pixels: 256 MiB at 32 bits per pixel.
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{64} * 1024 * 1024;

// Empty when width x height is acceptable, else a message naming the problem.
std::string CheckPictureSize(std::int64_t width, std::int64_t height);

}  // namespace tesselino
