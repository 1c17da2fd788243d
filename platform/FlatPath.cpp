#include "platform/FlatPath.h"

#include <algorithm>
#include <cstdlib>

namespace tesselino {

namespace {

FixedPoint toFixed(Point p)
{
    return {p.x * FlatPath::kFixedOne, p.y * FlatPath::kFixedOne};
}

// True when all four control points lie on the chord in order, so the curve
// is exactly the chord. The test reads the same for the reversed curve.
bool straightAndMonotone(Point p0, Point p1, Point p2, Point p3)
{
    const std::int64_t dx = p3.x - p0.x;
    const std::int64_t dy = p3.y - p0.y;
    const std::int64_t len2 = dx * dx + dy * dy;
    if (len2 == 0)
        return false;
    auto cross = [&](Point p) { return dx * (p.y - p0.y) - dy * (p.x - p0.x); };
    auto along = [&](Point p) { return dx * (p.x - p0.x) + dy * (p.y - p0.y); };
    if (cross(p1) != 0 || cross(p2) != 0)
        return false;
    const std::int64_t t1 = along(p1);
    const std::int64_t t2 = along(p2);
    return 0 <= t1 && t1 <= t2 && t2 <= len2;
}

}  // namespace

int FlatPath::subdivisionDepth(Point p0, Point p1, Point p2, Point p3)
{
    // The chord error of n even pieces is at most 0.75 * m / n^2 per axis,
    // m the largest second difference of the control points. Both second
    // differences merely swap when the curve is reversed.
    const std::int64_t m = std::max(
        {std::llabs(std::int64_t{p0.x} - 2LL * p1.x + p2.x), std::llabs(std::int64_t{p0.y} - 2LL * p1.y + p2.y),
         std::llabs(std::int64_t{p1.x} - 2LL * p2.x + p3.x), std::llabs(std::int64_t{p1.y} - 2LL * p2.y + p3.y)});
    if (m == 0 || straightAndMonotone(p0, p1, p2, p3))
        return 0;
    int depth = 1;
    while (depth < kMaxDepth && (std::int64_t{1} << (2 * depth)) < 4 * m)
        ++depth;
    return depth;
}

void FlatPath::addVertex(FixedPoint p)
{
    // Every figure begins with its start point, so back() is in this figure.
    if (points_.back() == p)
        return;
    points_.push_back(p);
}

void FlatPath::addCubic(Point p0, Point p1, Point p2, Point p3)
{
    const int depth = subdivisionDepth(p0, p1, p2, p3);
    if (depth > 0) {
        // Exact forward differences of N^3 * B(k / N), N = 2^depth, as a
        // polynomial in k; each value is rounded down onto the fixed grid.
        const int n = 1 << depth;
        const int shift = 3 * depth;
        const std::int64_t n3 = std::int64_t{1} << shift;
        const std::int64_t half = n3 >> 1;
        auto axis = [&](std::int64_t a0, std::int64_t a1, std::int64_t a2, std::int64_t a3, std::int64_t(&d)[4]) {
            const std::int64_t c1 = a1 - a0;
            const std::int64_t c2 = a0 - 2 * a1 + a2;
            const std::int64_t c3 = a3 - 3 * a2 + 3 * a1 - a0;
            const std::int64_t b = 3 * n * std::int64_t{n} * c1;
            const std::int64_t c = 3 * std::int64_t{n} * c2;
            d[0] = n3 * a0;
            d[1] = b + c + c3;
            d[2] = 2 * c + 6 * c3;
            d[3] = 6 * c3;
        };
        std::int64_t fx[4];
        std::int64_t fy[4];
        axis(p0.x, p1.x, p2.x, p3.x, fx);
        axis(p0.y, p1.y, p2.y, p3.y, fy);
        for (int k = 1; k < n; ++k) {
            fx[0] += fx[1];
            fx[1] += fx[2];
            fx[2] += fx[3];
            fy[0] += fy[1];
            fy[1] += fy[2];
            fy[2] += fy[3];
            addVertex({static_cast<std::int32_t>((fx[0] * kFixedOne + half) >> shift),
                       static_cast<std::int32_t>((fy[0] * kFixedOne + half) >> shift)});
        }
    }
    addVertex(toFixed(p3));
}

void FlatPath::endFigure(std::uint32_t figureStart)
{
    // A closing vertex equal to the start adds nothing.
    if (points_.size() > figureStart + 1 && points_.back() == points_[figureStart])
        points_.pop_back();
    if (points_.size() == figureStart)
        return;
    figureEnds_.push_back(static_cast<std::uint32_t>(points_.size()));
}

void FlatPath::assign(const Path& path)
{
    points_.clear();
    figureEnds_.clear();
    const auto pts = path.points();
    const auto kinds = path.kinds();
    std::uint32_t figureStart = 0;
    Point current{};
    for (std::size_t i = 0; i < pts.size();) {
        switch (kinds[i]) {
        case Path::Kind::Start:
            endFigure(figureStart);
            figureStart = static_cast<std::uint32_t>(points_.size());
            current = pts[i];
            points_.push_back(toFixed(current));
            ++i;
            break;
        case Path::Kind::Line:
            current = pts[i];
            addVertex(toFixed(current));
            ++i;
            break;
        case Path::Kind::Cubic:
            addCubic(current, pts[i], pts[i + 1], pts[i + 2]);
            current = pts[i + 2];
            i += 3;
            break;
        }
    }
    endFigure(figureStart);
}

}  // namespace tesselino
