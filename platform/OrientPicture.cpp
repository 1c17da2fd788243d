#include "platform/OrientPicture.h"

#include "platform/ExifOrientation.h"

#include <cstring>

namespace tesselino {

Picture OrientPicture(Picture picture, int orientation)
{
    if (orientation < 2 || orientation > 8 || picture.empty())
        return picture;
    const int w = picture.width(), h = picture.height(), bpp = picture.bytesPerPixel();
    const bool swap = OrientationSwapsSides(orientation);
    Picture out(swap ? h : w, swap ? w : h, picture.bitsPerPixel());
    if (orientation == 4) {
        // Every bottom-up bitmap comes this way: whole rows suffice.
        for (int y = 0; y < h; ++y)
            std::memcpy(out.row(y), picture.row(h - 1 - y), std::size_t(w) * bpp);
        return out;
    }
    // Each shown row is a straight line through the stored picture: where it
    // starts and how far one step to the right goes there.
    const std::ptrdiff_t stride = picture.stride();
    for (int y = 0; y < out.height(); ++y) {
        int sx = 0, sy = 0;  // the stored pixel shown at (0, y)
        std::ptrdiff_t step = 0;
        switch (orientation) {
        case 2: sx = w - 1, sy = y, step = -bpp; break;
        case 3: sx = w - 1, sy = h - 1 - y, step = -bpp; break;
        case 5: sx = y, sy = 0, step = stride; break;
        case 6: sx = y, sy = h - 1, step = -stride; break;
        case 7: sx = w - 1 - y, sy = h - 1, step = -stride; break;
        case 8: sx = w - 1 - y, sy = 0, step = stride; break;
        }
        const std::uint8_t* in = picture.row(sy) + std::ptrdiff_t(sx) * bpp;
        std::uint8_t* o = out.row(y);
        // The pointer moves only between pixels, so it never leaves the picture.
        for (int x = 0;; o += bpp, in += step) {
            std::memcpy(o, in, bpp);
            if (++x == out.width())
                break;
        }
    }
    return out;
}

}  // namespace tesselino
