/*
 * Computes the scaled, centred rectangle a picture takes inside a box.
 */
#include "game/windows/kit/FitPicture.h"

#include <algorithm>
#include <cmath>

namespace tesselino {

std::optional<Rect> FitPicture(int boxWidth, int boxHeight, int pictureWidth, int pictureHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0 || boxWidth <= 10 || boxHeight <= 10)
        return std::nullopt;
    // Example: box 210 x 110 and picture 400 x 100 give min(200/400, 100/100) = 0.5, which makes
    // 200 x 50 placed at (5, 30).
    const double factor = std::min(static_cast<double>(boxWidth - 10) / pictureWidth,
                                   static_cast<double>(boxHeight - 10) / pictureHeight);
    const int w = static_cast<int>(std::nearbyint(pictureWidth * factor));
    const int h = static_cast<int>(std::nearbyint(pictureHeight * factor));
    // A very thin picture can round one side down to zero.
    if (w <= 0 || h <= 0)
        return std::nullopt;
    return Rect::fromSize((boxWidth - w) / 2, (boxHeight - h) / 2, w, h);
}

}  // namespace tesselino
