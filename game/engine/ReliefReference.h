#pragma once
// The relief as plainly written: lit from the upper left, every inside pixel
// is brightened by c for each outside mask pixel in the growing squares above
// and to the left of it (up to depth d) and darkened for those below and to
// the right. Slow; ReliefShader gives the same result fast and is checked
// against this.
#include <cstdint>

#include "game/engine/PixelGrid.h"
#include "platform/Picture.h"

namespace tesselino {

constexpr std::uint32_t kMaskOutside = 0xFFFFFFu;
constexpr std::uint32_t kMaskInside = 0;

// Brightness factor of pixel (x, y) of a mask grid, in double, subtracting
// and adding c in exactly the loop order that defines it.
double ReliefFactor(const PixelGrid& mask, int x, int y, int depth, double intensity);

// Each colour byte times f, rounded to nearest (half to even) and clamped to 0..255.
std::uint32_t ScaleColour(std::uint32_t pixel, double factor);

// A new 32-bit picture of C's size: inside pixels shaded, outside pixels
// black. Mask pixels beyond the mask's edges count as inside.
Picture ApplyReliefReference(const Picture& picture, const Picture& mask, int depth, double intensity);

}  // namespace tesselino
