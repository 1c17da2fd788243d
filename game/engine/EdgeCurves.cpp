/*
 * Turns edge references into point lists. LoadEdgePoints reads or mirrors a stored curve in edge
 * space, PlaceSide turns it onto one side of the cell, and PlaceOutline does this for the four
 * sides in clockwise order.
 */
#include "game/engine/EdgeCurves.h"

#include <algorithm>

namespace tesselino {

namespace {

constexpr EdgePoints kStraightEdge = {{
    {0, 0},
    {0, 0},
    {0, 0},
    {0, 0},
    {0, 0},
    {0, 0},
    {250, 0},
    {250, 0},
    {250, 0},
    {250, 0},
    {250, 0},
    {250, 0},
    {250, 0},
    {220, 0},
    {250, 0},
}};

constexpr CurveRecord kBuiltInTab = {{{
    {30, 0},
    {60, 20},
    {90, 0},
    {110, -20},
    {80, -50},
    {80, -70},
    {110, -90},
    {140, -90},
    {170, -70},
    {170, -50},
    {140, -20},
    {160, 0},
    {190, 20},
    {220, 0},
}}};

constexpr CurveRecord kBuiltInBlank = {{{
    {30, 0},
    {60, -20},
    {90, 0},
    {100, 10},
    {110, 20},
    {110, 40},
    {80, 60},
    {170, 60},
    {140, 40},
    {140, 20},
    {150, 10},
    {160, 0},
    {190, -20},
    {220, 0},
}}};

// Turns an edge-space point onto its side: for Right, (0, 0) goes to (250, 0) and (250, 0) goes to
// (250, 250), so each side starts where the previous one ended.
CurvePoint ToCell(PieceSide side, CurvePoint p)
{
    switch (side) {
    case PieceSide::Top: return p;
    case PieceSide::Right: return {kEdgeUnits - p.y, p.x};
    case PieceSide::Bottom: return {kEdgeUnits - p.x, kEdgeUnits - p.y};
    case PieceSide::Left: return {p.y, kEdgeUnits - p.x};
    }
    return p;
}

}  // namespace

EdgePoints LoadEdgePoints(const CurveTable& curves, std::int32_t r)
{
    const bool mirrored = (r & kMirrorFlag) == kMirrorFlag;
    const std::int32_t c = mirrored ? r - kMirrorFlag : r;
    // Reference 0, or any curve number the table does not hold, gives the straight side.
    if (!curves.Holds(c))
        return kStraightEdge;
    EdgePoints points;
    std::copy(curves[c].P.begin(), curves[c].P.end(), points.begin());
    points[14] = {kEdgeUnits, 0};
    // Mirroring maps each point to (250 - x, -y) and reverses P0..P13, so the side still runs from
    // (0, 0) to (250, 0): the tab's last point (220, 0) becomes its first point, (30, 0). P14 is
    // set again because the map sends it to (0, 0).
    if (mirrored) {
        for (CurvePoint& p : points)
            p = {kEdgeUnits - p.x, -p.y};
        std::reverse(points.begin(), points.begin() + 14);
        points[14] = {kEdgeUnits, 0};
    }
    return points;
}

void PlaceSide(OutlinePoints& outline, const CurveTable& curves, PieceSide side, std::int32_t r)
{
    const EdgePoints points = LoadEdgePoints(curves, r);
    // Each side takes 15 slots after slot 0: Top 1..15, Right 16..30, Bottom 31..45, Left 46..60.
    const int first = 1 + 15 * (static_cast<int>(side) - 1);
    for (int i = 0; i < 15; ++i)
        outline[first + i] = ToCell(side, points[i]);
}

OutlinePoints PlaceOutline(const CurveTable& curves, std::int32_t top, std::int32_t right, std::int32_t bottom,
                           std::int32_t left)
{
    OutlinePoints outline;
    PlaceSide(outline, curves, PieceSide::Top, top);
    PlaceSide(outline, curves, PieceSide::Right, right);
    PlaceSide(outline, curves, PieceSide::Bottom, bottom);
    PlaceSide(outline, curves, PieceSide::Left, left);
    outline[0] = {0, 0};
    return outline;
}

void InstallBuiltInCurves(CurveTable& curves)
{
    curves.Clear();
    curves.Append(kBuiltInTab);
    curves.Append(kBuiltInBlank);
}

std::uint32_t CurveFingerprint(const CurveRecord& curve)
{
    std::uint32_t fingerprint = 0;
    for (const CurvePoint& p : curve.P)
        fingerprint ^= static_cast<std::uint32_t>(p.x) ^ static_cast<std::uint32_t>(p.y);
    return fingerprint;
}

}  // namespace tesselino
