/*
 * Two versions of the mask blend: a fast one walking raw rows four bytes per pixel, and a
 * per-pixel one through the pixel accessors that serves as its reference.
 */
#include "game/play/MaskBlend.h"

#include <algorithm>
#include <cstdint>

namespace tesselino {

namespace {

std::uint32_t BlendChannel(std::uint32_t under, std::uint32_t cover, std::uint32_t image)
{
    // The + 127 rounds to nearest: under 200, cover 128 gives (25600 + 127) / 255 = 100, plus
    // image 30 gives 130. The min caps a sum above 255.
    return std::min<std::uint32_t>(255, (under * cover + 127) / 255 + image);
}

}  // namespace

void BlendThroughMask(Picture& target, const Picture& image, const Picture& mask)
{
    const int width = target.width();
    for (int y = 0; y < target.height(); ++y) {
        std::uint8_t* out = target.row(y);
        const std::uint8_t* in = image.row(y);
        const std::uint8_t* m = mask.row(y);
        // x counts bytes; only the first three bytes of each pixel are blended, the fourth is left
        // as it is.
        for (int x = 0; x < width * 4; x += 4) {
            // A white mask with a black image gives (u * 255 + 127) / 255 + 0 = u, so skipping
            // leaves the same pixel.
            if (m[x] == 255 && (in[x] | in[x + 1] | in[x + 2]) == 0)
                continue;  // uncovered: most of a strip
            out[x] = static_cast<std::uint8_t>(BlendChannel(out[x], m[x], in[x]));
            out[x + 1] = static_cast<std::uint8_t>(BlendChannel(out[x + 1], m[x + 1], in[x + 1]));
            out[x + 2] = static_cast<std::uint8_t>(BlendChannel(out[x + 2], m[x + 2], in[x + 2]));
        }
    }
}

void BlendThroughMaskReference(Picture& target, const Picture& image, const Picture& mask)
{
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) {
            const std::uint32_t t = target.pixel(x, y), i = image.pixel(x, y), m = mask.pixel(x, y);
            std::uint32_t out = 0;
            for (int shift : {0, 8, 16})
                out |= BlendChannel((t >> shift) & 0xFF, (m >> shift) & 0xFF, (i >> shift) & 0xFF) << shift;
            target.setPixel(x, y, out);
        }
}

}  // namespace tesselino
