#pragma once
// A path: closed figures made of straight lines and cubic Bezier segments
// with integer control points. Every figure is closed by a line back to its
// start point. Turn a path into pixels with Region::fromPath.
#include "platform/Geometry.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tesselino {

class Path {
public:
    // Coordinates are clamped to +-kCoordinateLimit so the exact integer
    // arithmetic of the rasterizer cannot overflow.
    static constexpr int kCoordinateLimit = 1 << 20;

    enum class Kind : std::uint8_t { Start, Line, Cubic };

    // Starts a new figure at p.
    void moveTo(Point p);
    // A line from the current point to p. Without an open figure, one is
    // started at the current point ((0, 0) in a fresh path).
    void lineTo(Point p);
    // A cubic Bezier segment from the current point with control points c1
    // and c2, ending at end.
    void cubicTo(Point c1, Point c2, Point end);
    // A new figure: points[0] is the start, each following three points are
    // one cubic segment. Trailing points that make no whole segment are ignored.
    void addPolyBezier(std::span<const Point> points);
    // A rectangle as one figure, traced clockwise.
    void addRect(const Rect& r);

    void clear();
    bool empty() const { return points_.empty(); }

    // One entry per point; a cubic segment marks its three points Cubic.
    std::span<const Point> points() const { return points_; }
    std::span<const Kind> kinds() const { return kinds_; }

private:
    void add(Point p, Kind kind);

    std::vector<Point> points_;
    std::vector<Kind> kinds_;
    Point current_{};
    bool figureOpen_ = false;
};

}  // namespace tesselino
