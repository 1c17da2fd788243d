/*
 * Draws a saved game's 100 by 100 preview: the motif fitted and centred on a white background.
 */
#include "game/persistence/SavedGamePreview.h"

#include <algorithm>
#include <cmath>

#include "platform/RasterOps.h"

namespace tesselino {

Picture MakeSavedGamePreview(const Picture& motif)
{
    constexpr int kSide = 100;
    Picture preview(kSide, kSide, 32);
    preview.fill(0xFFFFFF);
    // An empty motif gives a plain white preview and avoids dividing by a zero width or height.
    if (motif.empty())
        return preview;
    // The smaller of the two scales keeps the aspect: a 400 x 200 motif gets the factor 0.25 and
    // is drawn 100 x 50 at left 0, top 25.
    const double factor =
        std::min(static_cast<double>(kSide) / motif.width(), static_cast<double>(kSide) / motif.height());
    const int width = static_cast<int>(std::nearbyint(motif.width() * factor));
    const int height = static_cast<int>(std::nearbyint(motif.height() * factor));
    const int left = (kSide - width) / 2;
    const int top = (kSide - height) / 2;
    stretchCopy(preview, Rect::fromSize(left, top, width, height), motif,
                Rect::fromSize(0, 0, motif.width(), motif.height()));
    return preview;
}

}  // namespace tesselino
