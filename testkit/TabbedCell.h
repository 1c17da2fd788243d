#pragma once
// Test outlines shaped like puzzle pieces: a square cell whose sides are
// straight or carry a tab (outward) or blank (inward) made of five cubics.
#include "platform/Path.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tesselino::outlines {

enum class Side { Straight, Tab, Blank };

// A tab from (0, 0) to (250, 0) pointing to negative y.
inline constexpr std::array<Point, 15> kTabCurve{{{30, 0},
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
                                                  {250, 0}}};

// Appends the side from corner a to corner b of a clockwise cell of size s.
// A blank is the tab seen from the other cell, so neighbours share points.
inline void addCellSide(Path& path, Point a, Point b, int s, Side side)
{
    if (side == Side::Straight) {
        path.lineTo(b);
        return;
    }
    const int ux = (b.x - a.x) / s;
    const int uy = (b.y - a.y) / s;
    const int nx = uy;  // outward normal of a clockwise side, y down
    const int ny = -ux;
    std::array<Point, 15> pts;
    for (std::size_t i = 0; i < 15; ++i) {
        const std::size_t j = 13 - std::min<std::size_t>(i, 13);
        Point q = side == Side::Tab ? kTabCurve[i] : Point{250 - kTabCurve[j].x, -kTabCurve[j].y};
        if (i == 14)
            q = {250, 0};
        const int along = static_cast<int>(std::nearbyint(q.x * s / 250.0));
        const int outward = static_cast<int>(std::nearbyint(-q.y * s / 250.0));
        pts[i] = {a.x + ux * along + nx * outward, a.y + uy * along + ny * outward};
    }
    for (std::size_t i = 0; i < 15; i += 3)
        path.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
}

// The outline of the cell with top-left corner (x, y) and side s, clockwise
// from the top-left corner: top, right, bottom, left.
inline void addTabbedCell(Path& path, int x, int y, int s, std::array<Side, 4> sides)
{
    path.moveTo({x, y});
    addCellSide(path, {x, y}, {x + s, y}, s, sides[0]);
    addCellSide(path, {x + s, y}, {x + s, y + s}, s, sides[1]);
    addCellSide(path, {x + s, y + s}, {x, y + s}, s, sides[2]);
    addCellSide(path, {x, y + s}, {x, y}, s, sides[3]);
}

}  // namespace tesselino::outlines
