/*
 * Chooses the field view's zoom from a percentage, as one step in or out, or so that the field
 * fits a view. ZoomTimes and DisplayScaleOf combine ratios in lowest terms.
 */
#include "game/play/Zoom.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tesselino {

Zoom ZoomFromPercent(int percent)
{
    for (const Zoom& z : kZoomSteps)
        if (z.Percent() == percent)
            return z;
    if (percent >= 1 && percent < kZoomSteps.front().Percent())
        return {1, std::clamp((100 + percent / 2) / percent, kZoomSteps.front().Den, kMaxZoomOut)};
    return {1, 1};
}

Zoom ZoomIn(Zoom zoom)
{
    for (const Zoom& z : kZoomSteps)
        if (zoom.SmallerThan(z))
            return z;
    return zoom;
}

Zoom ZoomOut(Zoom zoom)
{
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
        if (it->SmallerThan(zoom))
            return *it;
    return zoom;
}

Zoom ZoomToFit(int viewWidth, int viewHeight, int fieldWidth, int fieldHeight)
{
    const auto fits = [&](Zoom z) {
        return z.ToViewCeil(fieldWidth) <= viewWidth && z.ToViewCeil(fieldHeight) <= viewHeight;
    };
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
        if (fits(*it))
            return *it;
    // Once every step fails, n counts up from one past the smallest step's Den. A field 4000 wide
    // in a view 400 wide tries 1 : 9 (445 pixels) and stops at 1 : 10; if nothing fits, 1 :
    // kMaxZoomOut is returned.
    Zoom z{1, kZoomSteps.front().Den + 1};
    while (z.Den < kMaxZoomOut && !fits(z))
        ++z.Den;
    return z;
}

Zoom ZoomTimes(Zoom a, Zoom b)
{
    const int num = a.Num * b.Num, den = a.Den * b.Den;
    const int common = std::gcd(num, den);
    return common > 0 ? Zoom{num / common, den / common} : Zoom{};
}

Zoom DisplayScaleOf(double devicePixelRatio)
{
    // Screens come in steps of a quarter; anything odd is the nearest one.
    if (!(devicePixelRatio >= 0.25) || devicePixelRatio > 16)
        return {};
    // 1.5 gives 6 : 4, which is reduced to 3 : 2.
    return ZoomTimes({static_cast<int>(std::lround(devicePixelRatio * 4)), 4}, {});
}

}  // namespace tesselino
