#include "platform/Path.h"
#include "platform/Region.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tesselino;

namespace {

// Rows as strings, '#' inside, for small expected shapes.
std::vector<std::string> draw(const Region& r, const Rect& area)
{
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
    // A triangle: (0,0) (4,0) (0,4). Pixel centres with x + y < 4 - 1 are in;
    // centres exactly on the slanted edge (x + y + 1 = 4) count as inside
    // because a span starts at its left crossing inclusive and ends at its
    // right crossing exclusive: the edge is a right edge here, so they are out.
    Path path;
    path.moveTo({0, 0});
    path.lineTo({4, 0});
    path.lineTo({0, 4});
    const Region r = Region::fromPath(path);
    EXPECT_EQ(draw(r, {0, 0, 4, 4}),
              (std::vector<std::string>{"###.", "##..", "#...", "...."}));
}
