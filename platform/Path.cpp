/*
 * Builds a path point by point: every point is clamped, stored with its kind and becomes the
 * current point. lineTo and cubicTo first open a figure at the current point when none is open.
 */
#include "platform/Path.h"

#include <algorithm>

namespace tesselino {

namespace {

Point clamped(Point p)
{
    constexpr int lim = Path::kCoordinateLimit;
    return {std::clamp(p.x, -lim, lim), std::clamp(p.y, -lim, lim)};
}

}  // namespace

void Path::add(Point p, Kind kind)
{
    p = clamped(p);
    points_.push_back(p);
    kinds_.push_back(kind);
    current_ = p;
}

void Path::moveTo(Point p)
{
    add(p, Kind::Start);
    figureOpen_ = true;
}

void Path::lineTo(Point p)
{
    if (!figureOpen_)
        moveTo(current_);
    add(p, Kind::Line);
}

void Path::cubicTo(Point c1, Point c2, Point end)
{
    if (!figureOpen_)
        moveTo(current_);
    add(c1, Kind::Cubic);
    add(c2, Kind::Cubic);
    add(end, Kind::Cubic);
}

void Path::addPolyBezier(std::span<const Point> points)
{
    if (points.empty())
        return;
    moveTo(points[0]);
    // Six points give one segment (1, 2, 3); points 4 and 5 are dropped because i + 2 reaches the
    // end.
    for (std::size_t i = 1; i + 2 < points.size(); i += 3)
        cubicTo(points[i], points[i + 1], points[i + 2]);
}

void Path::addRect(const Rect& r)
{
    moveTo({r.left, r.top});
    lineTo({r.right, r.top});
    lineTo({r.right, r.bottom});
    // No fourth line: the line back to the start is implied.
    lineTo({r.left, r.bottom});
}

void Path::clear()
{
    points_.clear();
    kinds_.clear();
    current_ = {};
    figureOpen_ = false;
}

}  // namespace tesselino
