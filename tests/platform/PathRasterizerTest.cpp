/*
 * Checks the path rasterizer and the curve flattener against simple models. A brute-force
 * reference flattens each path with FlatPath and tests every pixel centre in a margin around the
 * points against every edge, summing signed crossings. It keeps the pixels whose sum is nonzero.
 * Random paths from a fixed-seed generator must then give the same Region through
 * Region::fromPath. Further tests check the nonzero rule on hand-made shapes and that an edge
 * gives the same crossing pixel in either direction. Others check that a cubic and its reverse
 * flatten to mirrored point lists, that the polygon stays within 0.3 pixel of the curve, and that
 * a tabbed cell gives a bounded number of points.
 */
#include "platform/PathRasterizer.h"
#include "platform/FlatPath.h"
#include "platform/Path.h"
#include "platform/Region.h"
#include "testkit/TabbedCell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace tesselino;

namespace {

// The plain version: the exact winding number of every pixel centre against
// the flattened polygon, edge by edge, with the same tie rules (an edge
// covers y when top <= y < bottom; a crossing at the centre counts as left).
Region referenceRegion(const Path& path)
{
    // Winding is counted on the flattened polygon, in FlatPath's fixed-point units, so the pixel
    // centres below are scaled by kFixedOne too.
    FlatPath flat;
    flat.assign(path);
    const auto& pts = flat.points();
    // A path with no points gives an empty region.
    if (pts.empty())
        return {};
    // The bounding box of all flattened points is kept in int64 so that the products in the
    // crossing test below cannot overflow.
    std::int64_t minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (FixedPoint p : pts) {
        minX = std::min<std::int64_t>(minX, p.x);
        maxX = std::max<std::int64_t>(maxX, p.x);
        minY = std::min<std::int64_t>(minY, p.y);
        maxY = std::max<std::int64_t>(maxY, p.y);
    }
    constexpr int one = FlatPath::kFixedOne;
    std::vector<Rect> pixels;
    // Integer division truncates toward zero, so for negative coordinates minX / one can be one
    // pixel too far right (a point at -1.5 pixels gives -1, not -2). The two-pixel margin covers
    // this on every side.
    for (std::int64_t py = minY / one - 2; py <= maxY / one + 2; ++py) {
        for (std::int64_t px = minX / one - 2; px <= maxX / one + 2; ++px) {
            // Pixel px spans [px*one, (px+1)*one), so its centre lies half a unit in.
            const std::int64_t cx = px * one + one / 2;
            const std::int64_t cy = py * one + one / 2;
            int winding = 0;
            // figureEnds holds one past the last point of each figure, and start carries over to
            // the next figure's first point.
            std::uint32_t start = 0;
            for (std::uint32_t end : flat.figureEnds()) {
                for (std::uint32_t i = start; i < end; ++i) {
                    FixedPoint a = pts[i];
                    // The last point of a figure joins back to that figure's first point, which
                    // closes every figure.
                    FixedPoint b = pts[i + 1 < end ? i + 1 : start];
                    int dir = 1;
                    // A horizontal edge never crosses a centre's row, and dy would be zero in the
                    // test below.
                    if (a.y == b.y)
                        continue;
                    // Edges are turned to run top to bottom; dir keeps +1 for an edge that ran
                    // downward and -1 for one that ran upward.
                    if (b.y < a.y) {
                        std::swap(a, b);
                        dir = -1;
                    }
                    // Half-open rows: the edge covers cy when a.y <= cy < b.y, so a vertex shared
                    // by two edges is counted once.
                    if (cy < a.y || cy >= b.y)
                        continue;
                    const std::int64_t dy = b.y - a.y;
                    // This is the edge's x at height cy, a.x + (cy - a.y)(b.x - a.x)/dy, compared
                    // with cx after multiplying through by dy, which is positive here. For
                    // example, a=(0,0), b=(10,10) and centre (5,5) give 0*10 + 5*10 = 50 <= 50, so
                    // the edge counts.
                    if (std::int64_t{a.x} * dy + (cy - a.y) * (std::int64_t{b.x} - a.x) <= cx * dy)
                        winding += dir;
                }
                start = end;
            }
            // This is the nonzero rule: a doubly traced figure sums to 2 and stays in, while
            // opposite loops sum to 0 and drop out.
            if (winding != 0)
                pixels.push_back(Rect::fromSize(static_cast<int>(px), static_cast<int>(py), 1, 1));
        }
    }
    // The single-pixel rectangles are merged into one Region so it can be compared with fromPath's
    // result.
    return Region::fromRects(pixels);
}

// Both coordinates are uniform in [lo, hi], ends included.
Point randomPoint(std::mt19937& rng, int lo, int hi)
{
    std::uniform_int_distribution<int> d(lo, hi);
    return {d(rng), d(rng)};
}

}  // namespace

TEST(PathRasterizer, AgreesWithThePlainWindingCountOnRandomPaths)
{
    // A fixed seed makes every run draw the same paths.
    std::mt19937 rng(4711);
    for (int round = 0; round < 200; ++round) {
        // The first 120 rounds use a ±12 range, which gives dense, often self-crossing shapes; the
        // rest spread to ±40.
        const int range = round < 120 ? 12 : 40;
        Path path;
        // Each path has one to three figures of one to six segments, about one in three a line and
        // the rest cubics.
        const int figures = 1 + static_cast<int>(rng() % 3);
        for (int f = 0; f < figures; ++f) {
            path.moveTo(randomPoint(rng, -range, range));
            const int segments = 1 + static_cast<int>(rng() % 6);
            for (int s = 0; s < segments; ++s) {
                if (rng() % 3 == 0)
                    path.lineTo(randomPoint(rng, -range, range));
                else
                    path.cubicTo(randomPoint(rng, -range, range), randomPoint(rng, -range, range),
                                 randomPoint(rng, -range, range));
            }
        }
        // The round number identifies the failing path, since the seed replays the same sequence.
        ASSERT_EQ(Region::fromPath(path), referenceRegion(path)) << "round " << round;
    }
}

TEST(PathRasterizer, NonzeroRuleFillsOverlapsAndOppositeLoopsCancel)
{
    // Two squares traced the same way: the overlap stays filled.
    Path same;
    // The test expects both addRect calls to run the same way, so the overlap sums to 2.
    same.addRect({0, 0, 4, 4});
    same.addRect({2, 2, 6, 6});
    EXPECT_EQ(Region::fromPath(same), Region::united(Region::fromRect({0, 0, 4, 4}), Region::fromRect({2, 2, 6, 6})));
    // An inner square traced the other way makes a hole.
    Path hole;
    hole.addRect({0, 0, 6, 6});
    // The inner figure is left open; only its closing edge back to (2,2) completes the square.
    hole.moveTo({2, 2});
    hole.lineTo({2, 4});
    hole.lineTo({4, 4});
    hole.lineTo({4, 2});
    EXPECT_EQ(Region::fromPath(hole),
              Region::subtracted(Region::fromRect({0, 0, 6, 6}), Region::fromRect({2, 2, 4, 4})));
    // A figure that winds twice around its middle keeps it filled.
    Path twice;
    // One figure traces the square twice, so every inside centre sums to 2.
    twice.moveTo({0, 0});
    for (int lap = 0; lap < 2; ++lap) {
        twice.lineTo({8, 0});
        twice.lineTo({8, 8});
        twice.lineTo({0, 8});
        twice.lineTo({0, 0});
    }
    EXPECT_EQ(Region::fromPath(twice), Region::fromRect({0, 0, 8, 8}));
}

TEST(PathRasterizer, CrossingIsTheSameForBothDirectionsOfAnEdge)
{
    // coveredRows gives the half-open row range [first, last) of edge a-b. In each such row the
    // crossing pixel must not depend on which end comes first, or a shape and its reversed outline
    // would fill differently.
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> d(-5000, 5000);
    for (int i = 0; i < 1000; ++i) {
        const FixedPoint a{d(rng), d(rng)};
        const FixedPoint b{d(rng), d(rng)};
        int first = 0;
        int last = 0;
        PathRasterizer::coveredRows(a, b, first, last);
        for (int y = first; y < last; ++y)
            ASSERT_EQ(PathRasterizer::crossingPixel(a, b, y), PathRasterizer::crossingPixel(b, a, y));
    }
}

TEST(FlatPath, ACubicAndItsReverseGiveTheSamePoints)
{
    // The point list of the reversed cubic, read backwards, must equal the forward list exactly,
    // down to every fixed-point value.
    std::mt19937 rng(11);
    for (int i = 0; i < 500; ++i) {
        // Half the curves use small coordinates and half reach ±3000 pixels, where rounding
        // differences would show.
        const int range = i < 250 ? 40 : 3000;
        const Point p0 = randomPoint(rng, -range, range), p1 = randomPoint(rng, -range, range),
                    p2 = randomPoint(rng, -range, range), p3 = randomPoint(rng, -range, range);
        Path forward;
        forward.moveTo(p0);
        forward.cubicTo(p1, p2, p3);
        Path backward;
        backward.moveTo(p3);
        backward.cubicTo(p2, p1, p0);
        FlatPath f;
        FlatPath b;
        f.assign(forward);
        b.assign(backward);
        // Reading b's points backwards runs them from p0 to p3, as f's do.
        std::vector<FixedPoint> reversed(b.points().rbegin(), b.points().rend());
        ASSERT_EQ(f.points(), reversed) << i;
    }
}

TEST(FlatPath, StaysCloseToTheCurve)
{
    std::mt19937 rng(12);
    for (int i = 0; i < 300; ++i) {
        const int range = i < 150 ? 20 : 400;
        const Point p[4] = {randomPoint(rng, -range, range), randomPoint(rng, -range, range),
                            randomPoint(rng, -range, range), randomPoint(rng, -range, range)};
        Path path;
        path.moveTo(p[0]);
        path.cubicTo(p[1], p[2], p[3]);
        FlatPath flat;
        flat.assign(path);
        const auto& pts = flat.points();
        // Every curve point is near the polygon (distance to the nearest edge).
        for (int k = 0; k <= 200; ++k) {
            // There are 201 samples at t = 0, 0.005, ..., 1 of the exact curve, scaled to fixed
            // point.
            const double t = k / 200.0;
            const double u = 1 - t;
            auto bez = [&](double a, double b, double c, double d) {
                return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
            };
            const double cx = bez(p[0].x, p[1].x, p[2].x, p[3].x) * FlatPath::kFixedOne;
            const double cy = bez(p[0].y, p[1].y, p[2].y, p[3].y) * FlatPath::kFixedOne;
            double best = 1e300;
            // Each consecutive pair of points is a segment; a single-point list is taken as one
            // zero-length segment.
            for (std::size_t j = 0; j + 1 < pts.size() || (j == 0 && pts.size() == 1); ++j) {
                const FixedPoint a = pts[j];
                const FixedPoint b = pts.size() == 1 ? a : pts[j + 1];
                const double ex = b.x - a.x, ey = b.y - a.y;
                const double len2 = ex * ex + ey * ey;
                // The sample is projected onto the segment line. s is clamped to [0, 1] so the
                // nearest point stays between the ends, and a zero-length segment uses its start.
                double s = len2 > 0 ? ((cx - a.x) * ex + (cy - a.y) * ey) / len2 : 0;
                s = std::clamp(s, 0.0, 1.0);
                best = std::min(best, std::hypot(a.x + s * ex - cx, a.y + s * ey - cy));
            }
            // The distance, turned back into pixels, must stay under 0.3.
            ASSERT_LT(best / FlatPath::kFixedOne, 0.3) << "curve " << i << " t " << t;
        }
    }
}

TEST(FlatPath, SmallPiecesGetFewEdges)
{
    // A piece of a 10-pixel cell with four tabs, and one of a 120-pixel cell.
    using outlines::Side;
    // The 10-pixel cell may have at most 100 points and the 120-pixel cell at most 400; both need
    // at least 40.
    for (auto [s, maxPoints] : {std::pair{10, 100}, std::pair{120, 400}}) {
        Path path;
        outlines::addTabbedCell(path, 0, 0, s, {Side::Tab, Side::Blank, Side::Tab, Side::Blank});
        FlatPath flat;
        flat.assign(path);
        EXPECT_LE(flat.points().size(), static_cast<std::size_t>(maxPoints)) << s;
        EXPECT_GE(flat.points().size(), 40u) << s;
    }
}
