#include "platform/Picture.h"

#include <gtest/gtest.h>

using tesselino::Picture;

TEST(Picture, RowsAreFourByteAlignedInBothFormats)
{
    EXPECT_EQ(Picture(3, 2, 24).stride(), 12);
    EXPECT_EQ(Picture(3, 2, 32).stride(), 12);
    EXPECT_EQ(Picture(5, 1, 24).stride(), 16);
}

TEST(Picture, PixelsAreStoredBlueGreenRed)
{
    for (int bpp : {24, 32}) {
        Picture p(2, 2, bpp);
        p.setPixel(1, 1, 0x00112233);
        const std::uint8_t* px = p.row(1) + p.bytesPerPixel();
        EXPECT_EQ(px[0], 0x33);
        EXPECT_EQ(px[1], 0x22);
        EXPECT_EQ(px[2], 0x11);
        EXPECT_EQ(p.pixel(1, 1), 0x00112233u);
    }
}

TEST(Picture, ConversionKeepsColours)
{
    Picture p(3, 3, 24);
    p.fill(0x00ABCDEF);
    p.setPixel(2, 0, 0x00010203);
    Picture q = p;
    q.convertTo(32);
    EXPECT_EQ(q.bitsPerPixel(), 32);
    q.convertTo(24);
    EXPECT_EQ(p, q);
}
