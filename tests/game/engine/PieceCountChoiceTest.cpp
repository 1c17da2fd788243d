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
}

TEST(PieceCountChoice, StepsGoToTheNextCountThatDiffers)
{
    EXPECT_EQ(PieceCountFor(1600, 1200, 80), 300);
    EXPECT_EQ(NextSegmentSizeByCount(1600, 1200, 80, +1), 76);  // 77 to 79 still give 300
    EXPECT_EQ(NextSegmentSizeByCount(100, 100, 50, +1), 33);
    EXPECT_EQ(NextSegmentSizeByCount(100, 100, 33, -1), 34);
    EXPECT_EQ(NextSegmentSizeByCount(100, 100, 120, -1), 120);  // no fewer than none
    EXPECT_EQ(NextSegmentSizeByCount(1600, 1200, 10, +1), 10);  // the smallest size
    for (int s = 11; s <= 120; ++s) {
        const int up = NextSegmentSizeByCount(1600, 1200, s, +1);
        EXPECT_GT(PieceCountFor(1600, 1200, up), PieceCountFor(1600, 1200, s)) << s;
    }
}
