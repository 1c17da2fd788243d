/*
 * Tests Region, a pixel set that can be walked as horizontal spans per row; a pixel is inside when
 * its centre is. Shapes made from paths are checked against hand-drawn rows. Random regions from
 * paths check union, intersection, difference, offset, cutting by a rectangle, area, spans and
 * bounds against a plain per-pixel model. Rectangle lists check merging and coordinates near the
 * int limits.
 */
#include "platform/Region.h"
#include "platform/Path.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

using namespace tesselino;

namespace {

// Rows as strings, '#' inside, for small expected shapes.
std::vector<std::string> draw(const Region& r, const Rect& area)
{
    // Each string covers area.left up to area.right - 1 for one row.
    std::vector<std::string> rows;
    for (int y = area.top; y < area.bottom; ++y) {
        std::string line;
        for (int x = area.left; x < area.right; ++x)
            line += r.contains(x, y) ? '#' : '.';
        rows.push_back(line);
    }
    return rows;
}

}  // namespace

TEST(Region, RectanglePathCoversExactlyItsPixels)
{
    Path path;
    // The corners fall on pixel edges, so exactly the 4x3 pixels between them are filled.
    path.addRect({2, 1, 6, 4});
    const Region r = Region::fromPath(path);
    EXPECT_EQ(r, Region::fromRect({2, 1, 6, 4}));
    EXPECT_EQ(r.bounds(), (Rect{2, 1, 6, 4}));
    EXPECT_EQ(r.area(), 12);

    // The same rectangle traced the other way round.
    Path reversed;
    reversed.moveTo({2, 1});
    reversed.lineTo({2, 4});
    reversed.lineTo({6, 4});
    reversed.lineTo({6, 1});
    EXPECT_EQ(Region::fromPath(reversed), r);
}

TEST(Region, CentreRuleDecidesPixelsOnSlantedEdges)
{
    // A triangle (0,0) (4,0) (0,4). Centres exactly on the slanted edge
    // (x + y + 1 = 4) are out: a span includes its left crossing and
    // excludes its right one, and this edge is a right edge.
    Path path;
    path.moveTo({0, 0});
    path.lineTo({4, 0});
    path.lineTo({0, 4});
    const Region r = Region::fromPath(path);
    // A centre (x+0.5, y+0.5) is in when x + y + 1 < 4, so row 0 holds x 0..2 and row 3 holds
    // none.
    EXPECT_EQ(draw(r, {0, 0, 4, 4}), (std::vector<std::string>{"###.", "##..", "#...", "...."}));
}

namespace {

Region randomRegion(std::mt19937& rng)
{
    Path path;
    // Control points lie in -4..20 and a cubic stays inside their hull, so every shape fits in the
    // scanned area, as does its (3,-2) shift.
    std::uniform_int_distribution<int> d(-4, 20);
    for (int f = 0, n = 1 + static_cast<int>(rng() % 2); f < n; ++f) {
        path.moveTo({d(rng), d(rng)});
        path.cubicTo({d(rng), d(rng)}, {d(rng), d(rng)}, {d(rng), d(rng)});
        path.lineTo({d(rng), d(rng)});
    }
    return Region::fromPath(path);
}

}  // namespace

TEST(Region, SetOperationsMatchAPixelModel)
{
    std::mt19937 rng(17);
    // The area is -6..23 on both axes, with the right and bottom ends exclusive.
    const Rect area{-6, -6, 24, 24};
    for (int round = 0; round < 300; ++round) {
        const Region a = randomRegion(rng);
        const Region b = randomRegion(rng);
        const Region u = Region::united(a, b);
        const Region i = Region::intersected(a, b);
        const Region d = Region::subtracted(a, b);
        Region moved = a;
        moved.offset(3, -2);
        const Rect box = Rect::fromSize(static_cast<int>(rng() % 20) - 3, static_cast<int>(rng() % 20) - 3,
                                        static_cast<int>(rng() % 6), static_cast<int>(rng() % 6));
        Region cut = a;
        cut.intersect(box);
        bool meets = false;
        std::int64_t count = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                const bool inA = a.contains(x, y), inB = b.contains(x, y);
                ASSERT_EQ(u.contains(x, y), inA || inB);
                ASSERT_EQ(i.contains(x, y), inA && inB);
                ASSERT_EQ(d.contains(x, y), inA && !inB);
                // moved is a shifted by (3,-2), so a's pixel (x,y) must show up at (x+3, y-2).
                ASSERT_EQ(moved.contains(x + 3, y - 2), inA);
                ASSERT_EQ(cut.contains(x, y), inA && box.contains(x, y));
                meets = meets || (inA && box.contains(x, y));
                count += inA;
            }
        }
        ASSERT_EQ(a.intersects(box), meets) << round;
        ASSERT_EQ(a.area(), count) << round;
        // contains() and the spans tell the same story, and the bounds are tight.
        std::int64_t spanned = 0;
        // The box starts inverted so that the first span sets every side.
        Rect tight{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        a.forEachSpan([&](int y, Span s) {
            spanned += s.right - s.left;
            tight = {std::min(tight.left, s.left), std::min(tight.top, y), std::max(tight.right, s.right),
                     std::max(tight.bottom, y + 1)};
            for (int x = s.left; x < s.right; ++x)
                ASSERT_TRUE(a.contains(x, y));
        });
        // The summed widths equal the pixel count only if no two spans overlap.
        ASSERT_EQ(spanned, count);
        if (!a.empty()) {
            ASSERT_EQ(a.bounds(), tight);
        }
        // The stored form is unique: the same set built another way compares equal.
        ASSERT_EQ(Region::united(d, i), a) << round;
    }
}

TEST(Region, UnionOfRectanglesMergesOverlapsAndNeighbours)
{
    // {2,2,2,9} has zero width and adds nothing, while {0,0,3,2} and {3,0,5,2} touch at x = 3.
    const std::vector<Rect> rects{{0, 0, 3, 2}, {3, 0, 5, 2}, {1, 1, 2, 4}, {7, 3, 8, 4}, {2, 2, 2, 9}};
    const Region r = Region::fromRects(rects);
    EXPECT_EQ(draw(r, {0, 0, 8, 4}), (std::vector<std::string>{"#####...", "#####...", ".#......", ".#.....#"}));
    Region stepwise;
    for (const Rect& rect : rects)
        stepwise.unite(Region::fromRect(rect));
    EXPECT_EQ(r, stepwise);
    EXPECT_EQ(r.row(0).size(), 1u);  // touching spans are merged
}

TEST(Region, FarOffRectanglesStayWithinTheCoordinateLimit)
{
    // The far rectangle at y = 2000000000 is expected to be dropped, leaving only the first.
    const Region r = Region::fromRects(std::vector<Rect>{{0, 0, 2, 2}, {0, 2000000000, 2, 2000000002}});
    EXPECT_EQ(r, Region::fromRect({0, 0, 2, 2}));
    // A rectangle at INT_MIN is likewise expected to come out empty.
    EXPECT_TRUE(Region::fromRect({INT_MIN, INT_MIN, INT_MIN + 5, INT_MIN + 5}).empty());
}
