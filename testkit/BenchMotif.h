#pragma once
// The motif the benchmarks cut: two gradients with a little seeded noise, so
// pieces differ the way a photo's do and every run sees the same pixels.
#include <cstdint>

#include "game/engine/RandomGenerator.h"
#include "platform/Picture.h"

namespace tesselino::testing {

inline Picture BenchMotif(int width, int height)
{
    Picture motif(width, height, 24);
    RandomGenerator noise(1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t r = (x * 255 / width + noise.random(16)) & 0xFF;
            const std::uint32_t g = (y * 255 / height + noise.random(16)) & 0xFF;
            const std::uint32_t b = ((x + y) * 3) & 0xFF;
            motif.setPixel(x, y, r << 16 | g << 8 | b);
        }
    return motif;
}

}  // namespace tesselino::testing
