/*
 * Computes one gradient band's rows and blue level by splitting the height evenly and rounding
 * each edge.
 */
#include "setup/core/BackgroundBands.h"

#include <cmath>

namespace tesselino::setup {

BackgroundBand BackgroundBandAt(int index, int height)
{
    const double step = static_cast<double>(height) / kBackgroundBandCount;
    BackgroundBand band;
    // Each bottom uses the same expression as the next band's top, so the bands tile with no gap.
    // Height 32 gives a step of 0.5: band 0 covers rows 0..0 (empty) and band 2 covers rows 1..2.
    band.top = static_cast<int>(std::nearbyint(step * index));
    band.bottom = static_cast<int>(std::nearbyint(step * (index + 1)));
    band.blue = static_cast<int>(std::nearbyint(index * 255.0 / kBackgroundBandCount));
    return band;
}

}  // namespace tesselino::setup
