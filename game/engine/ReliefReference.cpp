/*
 * Computes the relief plainly, pixel by pixel, from a mask grid and a colour grid, as the standard
 * the fast shader must match bit for bit.
 */
#include "game/engine/ReliefReference.h"

#include <cmath>

namespace tesselino {

double ReliefFactor(const PixelGrid& mask, int x, int y, int depth, double intensity)
{
    double f = 1.0;
    // Square i holds i * i tests, so a pixel with every neighbour outside loses c d(d+1)(2d+1)/6
    // times; d = 2 gives 1 + 4 = 5.
    for (int i = 1; i <= depth; ++i)
        for (int j = 1; j <= i; ++j)
            for (int k = 1; k <= i; ++k)
                if (GridPixel(mask, x + k, y + j) == kMaskOutside)
                    f -= intensity;
    // The additions start only after all subtractions; the shader's table repeats this order
    // because floating-point sums depend on it.
    for (int i = 1; i <= depth; ++i)
        for (int j = 1; j <= i; ++j)
            for (int k = 1; k <= i; ++k)
                if (GridPixel(mask, x - k, y - j) == kMaskOutside)
                    f += intensity;
    // Any mask value other than exactly 0 gives factor 0, so the pixel turns black; beyond the
    // grid GridPixel gives 0, which counts as inside.
    if (GridPixel(mask, x, y) != kMaskInside)
        f = 0;
    return f;
}

std::uint32_t ScaleColour(std::uint32_t pixel, double factor)
{
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double scaled = std::nearbyint(static_cast<double>((pixel >> shift) & 0xFF) * factor);
        // These comparisons also turn a NaN into 0.
        const std::uint32_t b = scaled >= 255 ? 255 : (scaled > 0 ? static_cast<std::uint32_t>(scaled) : 0);
        result |= b << shift;
    }
    return result;
}

Picture ApplyReliefReference(const Picture& picture, const Picture& mask, int depth, double intensity)
{
    const PixelGrid gm = GridFromPicture(mask);
    PixelGrid gc = GridFromPicture(picture);
    for (int y = 1; y <= gc.h; ++y)
        for (int x = 1; x <= gc.w; ++x) {
            const double f = ReliefFactor(gm, x, y, depth, intensity);
            // Writing into gc while reading it is harmless, since each pixel reads only its own
            // colour.
            gc.pixels[static_cast<std::size_t>(y - 1) * gc.w + (x - 1)] = ScaleColour(GridPixel(gc, x, y), f);
        }
    return PictureFromGrid(gc);
}

}  // namespace tesselino
