#include "game/play/Zoom.h"

#include <algorithm>

namespace tesselino {

namespace {

int IndexOf(Zoom zoom)
{
    const auto it = std::find(kZoomSteps.begin(), kZoomSteps.end(), zoom);
    return it == kZoomSteps.end() ? 5 : static_cast<int>(it - kZoomSteps.begin());
}

}  // namespace

Zoom ZoomFromPercent(int percent)
{
    for (const Zoom& z : kZoomSteps)
        if (z.Percent() == percent)
            return z;
    return {1, 1};
}

Zoom ZoomIn(Zoom zoom)
{
    return kZoomSteps[static_cast<std::size_t>(std::min(IndexOf(zoom) + 1, static_cast<int>(kZoomSteps.size()) - 1))];
}

Zoom ZoomOut(Zoom zoom)
{
    return kZoomSteps[static_cast<std::size_t>(std::max(IndexOf(zoom) - 1, 0))];
}

Zoom ZoomToFit(int viewWidth, int viewHeight, int fieldWidth, int fieldHeight)
{
    Zoom best = kZoomSteps.front();
    for (const Zoom& z : kZoomSteps)
        if (z.ToViewCeil(fieldWidth) <= viewWidth && z.ToViewCeil(fieldHeight) <= viewHeight)
            best = z;
    return best;
}

}  // namespace tesselino
