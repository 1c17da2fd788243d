/*
 * Tests Picture, a pixel buffer in 24- or 32-bit form. Rows are padded to four-byte multiples and
 * bytes run blue, green, red. Conversion between the two forms must round-trip, reshaping must
 * reuse memory when it shrinks, and equality looks only at colours, not at padding or the spare
 * fourth byte.
 */
#include "platform/Picture.h"

#include <gtest/gtest.h>

using tesselino::Picture;

TEST(Picture, RowsAreFourByteAlignedInBothFormats)
{
    // At 24 bits, 3 pixels take 9 bytes, rounded up to 12; at 32 bits they take 3*4 = 12 already;
    // and 5 pixels at 24 bits take 15 bytes, rounded up to 16.
    EXPECT_EQ(Picture(3, 2, 24).stride(), 12);
    EXPECT_EQ(Picture(3, 2, 32).stride(), 12);
    EXPECT_EQ(Picture(5, 1, 24).stride(), 16);
}

TEST(Picture, PixelsAreStoredBlueGreenRed)
{
    for (int bpp : {24, 32}) {
        Picture p(2, 2, bpp);
        p.setPixel(1, 1, 0x00112233);
        // Pixel (1,1) starts one pixel's bytes into row 1, and 0x00112233 is stored low byte
        // first.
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
    // q is a separate copy, so p keeps its 24-bit form for the comparison.
    Picture q = p;
    q.convertTo(32);
    EXPECT_EQ(q.bitsPerPixel(), 32);
    // Back at 24 bits q must equal p, so the 32-bit step lost no colour.
    q.convertTo(24);
    EXPECT_EQ(p, q);
}

TEST(Picture, ReshapingGivesABlackPictureInTheMemoryItHolds)
{
    Picture p(40, 30, 32);
    p.fill(0xFFFFFF);
    const std::uint8_t* memory = p.data();
    // Going from 40x30 at 32 bits to 7x9 at 24 keeps the old block. The stride becomes 7*3 = 21
    // rounded up to 24, and the old white pixels are gone.
    p.reshape(7, 9, 24);
    EXPECT_EQ(p.data(), memory);  // smaller: no fresh memory
    EXPECT_EQ(p.stride(), 24);
    EXPECT_EQ(p.sizeInBytes(), 24u * 9);
    EXPECT_EQ(p, Picture(7, 9, 24));
    p.reshape(50, 50, 32);
    EXPECT_EQ(p, Picture(50, 50, 32));
    // A negative width gives an empty picture.
    p.reshape(-1, 5, 24);
    EXPECT_TRUE(p.empty());
}

TEST(Picture, EqualityComparesColoursOnly)
{
    // Row padding and the unused fourth byte are no part of the picture.
    for (int bpp : {24, 32}) {
        SCOPED_TRACE(bpp);
        Picture a(3, 2, bpp), b(3, 2, bpp);
        a.fill(0x00406080);
        b.fill(0x00406080);
        // At 24 bits a 12-byte stride holds 9 colour bytes, so the last byte is padding; at 32
        // bits it is pixel 2's fourth byte.
        b.row(0)[b.stride() - 1] = 0xFF;  // padding at 24 bits, the unused byte at 32
        EXPECT_EQ(a, b);
        b.setPixel(2, 1, 0x00406081);  // the very last colour byte
        EXPECT_NE(a, b);
        // The same pixel count in another shape still compares unequal.
        EXPECT_NE(a, Picture(2, 3, bpp));
        EXPECT_EQ(Picture(0, 5, bpp), Picture(0, 5, bpp));
    }
}
