// Outlines that share an edge traced in opposite directions must split the
// pixels along it exactly: no pixel in both, none in neither.
#include "platform/Path.h"
#include "platform/Region.h"
#include "testkit/TabbedCell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

using namespace tesselino;
using tesselino::outlines::Side;

namespace {

// A chain of cubics from the left to the right side of a square, with
// control points whose x grows, so the chain never crosses itself.
std::vector<Point> randomChain(std::mt19937& rng, int size)
{
    std::uniform_int_distribution<int> segmentsDist(1, std::min(5, (size - 2) / 3));
    std::uniform_int_distribution<int> yDist(1, size - 1);
    const int segments = segmentsDist(rng);
    const int count = 3 * segments;
    std::vector<int> xs(static_cast<std::size_t>(count) - 1);
    std::uniform_int_distribution<int> xDist(1, std::max(1, size * 4) - 1);
    for (int& x : xs)
        x = xDist(rng);
    std::sort(xs.begin(), xs.end());
    std::vector<Point> chain{{0, yDist(rng)}};
    for (int i = 0; i + 1 < count; ++i) {
        // Spread over 4 * size, then shrink with strictly growing x.
        chain.push_back({1 + i + xs[static_cast<std::size_t>(i)] * (size - count) / (size * 4), yDist(rng)});
    }
    chain.push_back({size, yDist(rng)});
    return chain;
}

}  // namespace

TEST(RegionTiling, RandomChainSplitsASquareExactly)
{
    std::mt19937 rng(20240611);
    for (int size : {10, 18, 43, 86, 138, 206, 500}) {
        for (int round = 0; round < 60; ++round) {
            const std::vector<Point> chain = randomChain(rng, size);

            // Above the chain, clockwise: the chain left to right, then up
            // the right side, along the top and down the left side.
            Path upper;
            upper.addPolyBezier(chain);
            upper.lineTo({size, 0});
            upper.lineTo({0, 0});

            // Below the chain: the chain right to left, then the other sides.
            std::vector<Point> reversed(chain.rbegin(), chain.rend());
            Path lower;
            lower.addPolyBezier(reversed);
            lower.lineTo({0, size});
            lower.lineTo({size, size});

            const Region a = Region::fromPath(upper);
            const Region b = Region::fromPath(lower);
            const Region square = Region::fromRect({0, 0, size, size});
            ASSERT_TRUE(Region::intersected(a, b).empty()) << "size " << size << " round " << round;
            ASSERT_EQ(Region::united(a, b), square) << "size " << size << " round " << round;
        }
    }
}

TEST(RegionTiling, MovingAPathByWholePixelsMovesItsRegion)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 50; ++round) {
        const std::vector<Point> chain = randomChain(rng, 60);
        Path path;
        path.addPolyBezier(chain);
        path.lineTo({60, 0});
        path.lineTo({0, 0});
        const int dx = static_cast<int>(rng() % 2001) - 1000;
        const int dy = static_cast<int>(rng() % 2001) - 1000;
        Path moved;
        std::vector<Point> shifted;
        for (Point p : chain)
            shifted.push_back({p.x + dx, p.y + dy});
        moved.addPolyBezier(shifted);
        moved.lineTo({60 + dx, dy});
        moved.lineTo({dx, dy});
        Region expected = Region::fromPath(path);
        expected.offset(dx, dy);
        ASSERT_EQ(Region::fromPath(moved), expected) << "round " << round;
    }
}

TEST(RegionTiling, CellsWithTabsTileTheirGrid)
{
    std::mt19937 rng(99);
    for (int s : {10, 25, 50, 80, 120}) {
        constexpr int kCols = 4;
        constexpr int kRows = 3;
        // tab direction per inner side: true = tab goes right / down.
        std::vector<bool> vertical(kCols * kRows), horizontal(kCols * kRows);
        for (std::size_t i = 0; i < vertical.size(); ++i) {
            vertical[i] = rng() & 1;
            horizontal[i] = rng() & 1;
        }
        Region all;
        std::int64_t area = 0;
        for (int row = 0; row < kRows; ++row) {
            for (int col = 0; col < kCols; ++col) {
                const int x = 500 + col * s;
                const int y = 300 + row * s;
                const std::size_t k = static_cast<std::size_t>(row * kCols + col);
                // A side's tab points right / down when its flag is set.
                auto across = [](bool straight, bool outward) {
                    return straight ? Side::Straight : outward ? Side::Tab : Side::Blank;
                };
                Path path;
                outlines::addTabbedCell(path, x, y, s,
                                        {across(row == 0, row > 0 && !horizontal[k - kCols]),
                                         across(col == kCols - 1, vertical[k]), across(row == kRows - 1, horizontal[k]),
                                         across(col == 0, col > 0 && !vertical[k - 1])});
                const Region piece = Region::fromPath(path);
                ASSERT_TRUE(Region::intersected(all, piece).empty()) << s << " " << row << " " << col;
                all.unite(piece);
                area += piece.area();
            }
        }
        EXPECT_EQ(all, Region::fromRect({500, 300, 500 + kCols * s, 300 + kRows * s})) << s;
        EXPECT_EQ(area, std::int64_t{kCols} * kRows * s * s) << s;
    }
}
