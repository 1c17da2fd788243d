/*
 * Checks that a motif of any shape is scaled to fill the 100 by 100 saved-game preview across its
 * width and centred vertically. The bands left above and below stay white.
 */
#include "game/persistence/SavedGamePreview.h"

#include <gtest/gtest.h>

using namespace tesselino;

TEST(SavedGamePreview, FitsTheMotifCentredOnWhite)
{
    Picture motif(4, 2, 24);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            motif.setPixel(x, y, static_cast<std::uint32_t>(0x100000 * (x + 1) + y));
    // The 4 x 2 motif scales by 25 to 100 x 50, and (100 - 50) / 2 = 25 puts it on rows 25 to 74.
    const Picture p = MakeSavedGamePreview(motif);
    ASSERT_EQ(p.width(), 100);
    ASSERT_EQ(p.height(), 100);
    EXPECT_EQ(p.bitsPerPixel(), 32);
    EXPECT_EQ(p.pixel(50, 24), 0xFFFFFFu);
    EXPECT_EQ(p.pixel(50, 75), 0xFFFFFFu);
    // Preview (24, 49) maps back to motif (24 / 25, (49 - 25) / 25) = (0, 0), and (99, 74) maps to
    // (3, 1).
    EXPECT_EQ(p.pixel(0, 25), motif.pixel(0, 0));
    EXPECT_EQ(p.pixel(24, 49), motif.pixel(0, 0));
    EXPECT_EQ(p.pixel(25, 50), motif.pixel(1, 1));
    EXPECT_EQ(p.pixel(99, 74), motif.pixel(3, 1));
}

TEST(SavedGamePreview, TheLargestMotifLeavesABandAboveAndBelow)
{
    Picture motif(1600, 1200, 24);
    motif.fill(0x123456);
    const Picture p = MakeSavedGamePreview(motif);
    // 100 x 75 at (0, 12).
    EXPECT_EQ(p.pixel(0, 11), 0xFFFFFFu);
    EXPECT_EQ(p.pixel(0, 12), 0x123456u);
    EXPECT_EQ(p.pixel(99, 86), 0x123456u);
    // Row 87 = 12 + 75 is the first white row below the 75 motif rows.
    EXPECT_EQ(p.pixel(99, 87), 0xFFFFFFu);
}
