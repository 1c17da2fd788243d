#include "setup/core/BackgroundBands.h"

#include <cmath>

namespace tesselino::setup {

BackgroundBand backgroundBand(int index, int height)
{
    const double step = static_cast<double>(height) / BackgroundBandCount;
    BackgroundBand band;
    band.top = static_cast<int>(std::nearbyint(step * index));
    band.bottom = static_cast<int>(std::nearbyint(step * (index + 1)));
    band.blue = static_cast<int>(std::nearbyint(index * 255.0 / BackgroundBandCount));
    return band;
}

}  // namespace tesselino::setup
