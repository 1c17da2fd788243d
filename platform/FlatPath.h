#pragma once
// A path flattened into closed polygons with vertices in fixed point
// (1/256 pixel). Cubic segments are split into 2^d pieces at t = k / 2^d,
// evaluated in exact integer arithmetic and then rounded down to the fixed
// grid. The depth d depends only on the control polygon and does not change
// when the curve is reversed or moved by whole pixels, so a curve and its
// reverse give the same points: neighbouring outlines that share a curve
// share its polygon exactly.
#include "platform/Path.h"

#include <cstdint>
#include <vector>

namespace tesselino {

struct FixedPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(FixedPoint, FixedPoint) = default;
};

class FlatPath {
public:
    static constexpr int kFixedShift = 8;
    static constexpr int kFixedOne = 1 << kFixedShift;
    static constexpr int kMaxDepth = 8;

    // Replaces the content with the flattened figures of path. Buffers keep
    // their capacity, so reusing one FlatPath avoids allocations.
    void assign(const Path& path);

    // All vertices, figure after figure; each figure is closed implicitly.
    const std::vector<FixedPoint>& points() const { return points_; }
    // End index (exclusive) of each figure in points().
    const std::vector<std::uint32_t>& figureEnds() const { return figureEnds_; }

    // The subdivision depth for one cubic segment: enough pieces to keep the
    // polygon within about 1/5 pixel of the curve; 0 for a straight segment.
    static int subdivisionDepth(Point p0, Point p1, Point p2, Point p3);

private:
    void addCubic(Point p0, Point p1, Point p2, Point p3);
    void addVertex(FixedPoint p);
    void endFigure(std::uint32_t figureStart);

    std::vector<FixedPoint> points_;
    std::vector<std::uint32_t> figureEnds_;
};

}  // namespace tesselino
