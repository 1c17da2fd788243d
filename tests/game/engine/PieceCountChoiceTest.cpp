#include "game/engine/PieceCountChoice.h"

#include <gtest/gtest.h>

using namespace tesselino;

TEST(PieceCountChoice, TheNearestCountChoosesTheSizeTiesGoingToFewerPieces)
{
    // 1600 x 1200: s = 10 gives 19200, 78 to 80 give 300, 76 gives 315, 120 gives 130.
    const int cases[][2] = {
        {19200, 10}, {50000, 10}, {300, 80},  {310, 76},  {130, 120}, {1, 120},
        {4800, 20},  {5000, 20},  {1200, 40}, {160, 106}, {150, 109}, {0, 120},
    };
    for (const auto& [wanted, size] : cases)
        EXPECT_EQ(SegmentSizeForCount(1600, 1200, wanted), size) << wanted;
    // 100 x 100: 34 to 50 give 4, 33 gives 9. A tie goes to the larger size.
    EXPECT_EQ(SegmentSizeForCount(100, 100, 4), 50);
    EXPECT_EQ(SegmentSizeForCount(100, 100, 6), 50);
    EXPECT_EQ(SegmentSizeForCount(100, 100, 7), 33);
    // 51 and up give 1 piece or none, which no game may have.
    EXPECT_EQ(SegmentSizeForCount(100, 100, 1), 50);
    EXPECT_EQ(SegmentSizeForCount(100, 100, 0), 50);
    // Too small for any game: the largest size, as with no motif.
    EXPECT_EQ(SegmentSizeForCount(15, 15, 4), 120);
}

TEST(PieceCountChoice, OnlyCountsAGameMayHaveAreOffered)
{
    struct Case {
        int width, height;
        std::optional<PieceCountRange> range;
    };
    const Case cases[] = {
        {1600, 1200, PieceCountRange{130, 19200}},
        {100, 100, PieceCountRange{4, 100}},  // never 1 (sizes 51 to 100)
        {300, 200, PieceCountRange{6, 600}},  // 2 x 1 at 101 to 120 is too few
        {20, 20, PieceCountRange{4, 4}},
        {19, 19, std::nullopt},  // one piece at most
        {0, 0, std::nullopt},    // no motif
    };
    for (const Case& c : cases) {
        const auto range = PlayablePieceCounts(c.width, c.height);
        ASSERT_EQ(range.has_value(), c.range.has_value()) << c.width;
        if (range) {
            EXPECT_EQ(range->fewest, c.range->fewest) << c.width;
            EXPECT_EQ(range->most, c.range->most) << c.width;
        }
    }
}

TEST(PieceCountChoice, StepsGoToTheNextCountThatDiffers)
{
    EXPECT_EQ(PieceCountFor(1600, 1200, 80), 300);
    EXPECT_EQ(NextSegmentSizeByCount(1600, 1200, 80, +1), 76);  // 77 to 79 still give 300
    EXPECT_EQ(NextSegmentSizeByCount(100, 100, 50, +1), 33);
    EXPECT_EQ(NextSegmentSizeByCount(100, 100, 33, -1), 34);
    EXPECT_EQ(NextSegmentSizeByCount(100, 100, 120, -1), 120);  // no fewer than none
    EXPECT_EQ(NextSegmentSizeByCount(100, 100, 50, -1), 50);    // 4 is the fewest a game may have
    EXPECT_EQ(NextSegmentSizeByCount(100, 100, 60, +1), 50);    // from 1 piece up to 4
    EXPECT_EQ(NextSegmentSizeByCount(1600, 1200, 10, +1), 10);  // the smallest size
    for (int s = 11; s <= 120; ++s) {
        const int up = NextSegmentSizeByCount(1600, 1200, s, +1);
        EXPECT_GT(PieceCountFor(1600, 1200, up), PieceCountFor(1600, 1200, s)) << s;
    }
}
