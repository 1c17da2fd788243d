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
    for (int y = 0; y < out.height(); ++y) {
        std::uint8_t* o = out.row(y);
        for (int x = 0; x < out.width(); ++x, o += bpp) {
            int sx = x, sy = y;  // the stored pixel shown at (x, y)
            switch (orientation) {
            case 2: sx = w - 1 - x; break;
            case 3: sx = w - 1 - x, sy = h - 1 - y; break;
            case 4: sy = h - 1 - y; break;
            case 5: sx = y, sy = x; break;
            case 6: sx = y, sy = h - 1 - x; break;
            case 7: sx = w - 1 - y, sy = h - 1 - x; break;
            case 8: sx = w - 1 - y, sy = x; break;
            }
            std::memcpy(o, picture.row(sy) + sx * bpp, bpp);
        }
    }
    return out;
}

}  // namespace tesselino
