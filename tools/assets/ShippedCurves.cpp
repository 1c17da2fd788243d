#include "ShippedCurves.h"

#include <algorithm>

#include "game/engine/EdgeCurves.h"

namespace {

// One knob in edge units, measured as height outwards from the side: the neck
// leaves the side between neckLeft and neckRight, the head spans headLeft ..
// headRight and is headHeight high (each half tilted by its own amount), the
// shoulders dip by the given depths before the neck. Everything lies on the
// edge designer's 10-unit grid, below 90 units and away from the corners, so
// the shapes stay editable and never meet the neighbouring sides.
struct Knob {
    int neckLeft, neckRight, headLeft, headRight, headHeight, neckHeight;
    int dipLeft, dipRight, tiltLeft, tiltRight;
};

constexpr Knob Knobs[] = {
    {80, 140, 70, 150, 80, 50, 10, 20, 0, 0},     {110, 170, 100, 180, 80, 40, 20, 10, 0, 0},
    {100, 150, 80, 170, 70, 40, 0, 0, 0, 0},      {90, 150, 80, 160, 60, 30, 30, 30, 0, 0},
    {90, 150, 80, 170, 80, 50, 10, 30, 10, -10},  {110, 160, 90, 180, 80, 50, 20, 0, 0, 0},
    {80, 150, 70, 160, 70, 40, 20, 20, 0, 0},     {100, 160, 90, 170, 90, 60, 10, 10, 0, 0},
    {90, 140, 70, 160, 70, 40, 30, 10, 0, 0},     {110, 170, 100, 170, 60, 30, 10, 20, 0, 0},
    {100, 160, 80, 170, 80, 40, 20, 20, -10, 10}, {100, 160, 90, 180, 80, 40, 20, 20, 10, -10},
    {120, 170, 100, 180, 70, 40, 10, 20, 0, 0},   {80, 130, 60, 150, 60, 30, 20, 10, 0, 0},
    {100, 150, 90, 160, 80, 50, 0, 20, 0, 0},
};

// The knob as a curve; outward puts the head outside the piece (negative y).
tesselino::CurveRecord knobCurve(const Knob& k, bool outward)
{
    // The shoulders start 60 units before the neck, but not nearer the corner than 10.
    const int firstX = std::clamp(k.neckLeft - 60, 10, 30);
    const int lastX = std::clamp(k.neckRight + 60, 220, 240);
    const int heights[14][2] = {
        {firstX, 0},
        {k.neckLeft - 30, -k.dipLeft},
        {k.neckLeft, 0},
        {k.neckLeft + 20, 20},
        {k.headLeft, k.neckHeight},
        {k.headLeft, k.headHeight - 20 + k.tiltLeft},
        {k.headLeft + 30, k.headHeight + k.tiltLeft},
        {k.headRight - 30, k.headHeight + k.tiltRight},
        {k.headRight, k.headHeight - 20 + k.tiltRight},
        {k.headRight, k.neckHeight},
        {k.neckRight - 20, 20},
        {k.neckRight, 0},
        {k.neckRight + 30, -k.dipRight},
        {lastX, 0},
    };
    tesselino::CurveRecord curve;
    for (int i = 0; i < 14; ++i)
        curve.P[i] = {heights[i][0], outward ? -heights[i][1] : heights[i][1]};
    return curve;
}

}  // namespace

tesselino::CurveTable shippedCurves()
{
    tesselino::CurveTable curves;
    tesselino::InstallBuiltInCurves(curves);
    // Loading a saved game matches curves by fingerprint, an XOR that
    // cancels between the two halves of a symmetric knob: a blank would count
    // as the same shape as its tab. Deepening one shoulder gives each curve a
    // fingerprint of its own.
    const auto fresh = [&curves](const tesselino::CurveRecord& curve) {
        for (int c = 1; c <= curves.CurveCount(); ++c)
            if (tesselino::CurveFingerprint(curves[c]) == tesselino::CurveFingerprint(curve))
                return false;
        return true;
    };
    for (const Knob& k : Knobs) {
        for (const bool outward : {true, false}) {
            Knob shaped = k;
            while (!fresh(knobCurve(shaped, outward)) && shaped.dipRight < k.dipRight + 30)
                shaped.dipRight += 10;
            curves.Append(knobCurve(shaped, outward));
        }
    }
    return curves;
}
