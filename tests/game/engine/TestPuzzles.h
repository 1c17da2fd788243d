#pragma once
// Curve shapes for the engine tests, beside the shared small puzzles.
#include <cmath>
#include <random>
#include <vector>

#include "game/engine/EdgeCurves.h"
#include "testkit/Puzzles.h"

namespace tesselino::testing {

struct Vec {
    double x, y;
};

// The curve as a polyline, 24 steps per cubic segment.
inline std::vector<Vec> Flatten(const CurveRecord& curve)
{
    std::vector<Vec> out;
    Vec start{0, 0};
    out.push_back(start);
    for (int s = 0; s < 5; ++s) {
        const CurvePoint& a = curve.P[3 * s];
        const CurvePoint& b = curve.P[3 * s + 1];
        const CurvePoint end = s == 4 ? CurvePoint{250, 0} : curve.P[3 * s + 2];
        for (int i = 1; i <= 24; ++i) {
            const double t = i / 24.0, u = 1 - t;
            out.push_back({u * u * u * start.x + 3 * u * u * t * a.x + 3 * u * t * t * b.x + t * t * t * end.x,
                           u * u * u * start.y + 3 * u * u * t * a.y + 3 * u * t * t * b.y + t * t * t * end.y});
        }
        start = {double(end.x), double(end.y)};
    }
    return out;
}

inline double Cross(Vec o, Vec a, Vec b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Do the closed segments pq and rs meet?
inline bool SegmentsMeet(Vec p, Vec q, Vec r, Vec s)
{
    const double d1 = Cross(r, s, p), d2 = Cross(r, s, q), d3 = Cross(p, q, r), d4 = Cross(p, q, s);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    const auto onSegment = [](Vec a, Vec b, Vec c) {
        return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
               c.y <= std::max(a.y, b.y);
    };
    return (d1 == 0 && onSegment(r, s, p)) || (d2 == 0 && onSegment(r, s, q)) || (d3 == 0 && onSegment(p, q, r)) ||
           (d4 == 0 && onSegment(p, q, s));
}

inline bool CrossesItself(const std::vector<Vec>& line)
{
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        for (std::size_t j = i + 2; j + 1 < line.size(); ++j) {
            const Vec a = line[i], b = line[i + 1], c = line[j], d = line[j + 1];
            // Neighbouring steps share a point; a step of zero length meets anything it touches.
            if (SegmentsMeet(a, b, c, d))
                return true;
        }
    return false;
}

// Away from its ends the curve stays inside the quarter of the cell (and of
// the neighbour cell) that belongs to its side, so it meets no other side.
inline bool StaysInItsQuarter(const std::vector<Vec>& line)
{
    for (const Vec& p : line) {
        if (p.x < 0 || p.x > 250 || std::abs(p.y) > 90)
            return false;
        if (p.y != 0 && std::abs(p.y) > std::min(p.x, 250 - p.x) - 5)
            return false;
    }
    return true;
}

inline int Snap(double v)
{
    return static_cast<int>(std::lround(v / 10)) * 10;
}

// A tab (or blank) of random size and place on the 10-unit grid, with
// jittered control points, as a player would draw it in the edge designer.
inline CurveRecord RandomTab(std::mt19937& random)
{
    const auto pick = [&random](int lo, int hi) { return lo + static_cast<int>(random() % (hi - lo + 1)); };
    const int cx = 10 * pick(10, 15);
    const int neck = 10 * pick(1, 3);
    const int head = neck + 10 * pick(1, 2);
    const int height = 10 * pick(3, 8);
    const int sign = random() % 2 ? -1 : 1;
    const auto j = [&]() { return 10 * pick(-1, 1); };
    const Vec shape[14] = {
        {double(cx - neck - 60), 0},
        {double(cx - neck - 30), double(j())},
        {double(cx - neck), 0},
        {double(cx - neck + 10 + j()), -0.3 * height},
        {double(cx - head), -0.5 * height},
        {double(cx - head + j()), -0.8 * height},
        {double(cx - head + 10), double(-height)},
        {double(cx + head - 10), double(-height)},
        {double(cx + head + j()), -0.8 * height},
        {double(cx + head), -0.5 * height},
        {double(cx + neck - 10 + j()), -0.3 * height},
        {double(cx + neck), 0},
        {double(cx + neck + 30), double(j())},
        {double(cx + neck + 60), 0},
    };
    CurveRecord curve;
    for (int i = 0; i < 14; ++i)
        curve.P[i] = {Snap(shape[i].x), sign * Snap(shape[i].y)};
    return curve;
}

// count random tabs that neither cross themselves nor leave their quarter.
inline CurveTable RandomSimpleCurves(int count, unsigned seed)
{
    std::mt19937 random(seed);
    CurveTable curves;
    while (curves.CurveCount() < count) {
        const CurveRecord curve = RandomTab(random);
        const auto line = Flatten(curve);
        if (!CrossesItself(line) && StaysInItsQuarter(line))
            curves.Append(curve);
    }
    return curves;
}

// Curves through random grid points: most of them cross themselves.
inline CurveTable RandomWildCurves(int count, unsigned seed)
{
    std::mt19937 random(seed);
    CurveTable curves;
    for (int c = 0; c < count; ++c) {
        CurveRecord curve;
        for (auto& p : curve.P)
            p = {10 * static_cast<int>(random() % 26), 10 * (static_cast<int>(random() % 19) - 9)};
        curves.Append(curve);
    }
    return curves;
}

}  // namespace tesselino::testing
