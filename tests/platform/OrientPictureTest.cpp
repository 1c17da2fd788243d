/*
 * Checks that ExifOrientation reads the orientation from a small TIFF-structured Exif block in
 * either byte order, with or without the Exif prefix. It should fall back to 1 for a value out of
 * range, a cut block, or a directory offset past the end. OrientPicture must turn each of the
 * eight stored layouts back into the same upright 3 x 2 picture.
 */
#include "platform/OrientPicture.h"
#include "platform/ExifOrientation.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tesselino;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Exif data with one directory entry, the orientation, little- or big-endian.
Bytes Exif(int orientation, bool bigEndian, bool prefix)
{
    Bytes b;
    if (prefix)
        b = {'E', 'x', 'i', 'f', 0, 0};
    auto u16 = [&](unsigned v) {
        if (bigEndian)
            b.insert(b.end(), {std::uint8_t(v >> 8), std::uint8_t(v)});
        else
            b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
    };
    // The two 16-bit halves go in the order the byte order demands: the high half first for
    // big-endian.
    auto u32 = [&](unsigned v) { bigEndian ? (u16(v >> 16), u16(v & 0xFFFF)) : (u16(v & 0xFFFF), u16(v >> 16)); };
    b.insert(b.end(),
             bigEndian ? std::initializer_list<std::uint8_t>{'M', 'M'} : std::initializer_list<std::uint8_t>{'I', 'I'});
    // 42 identifies TIFF data. The directory offset 8 counts from the byte-order mark, so the
    // prefix is not part of it.
    u16(42);
    u32(8);
    u16(2);  // two entries: something else first
    // A first entry with tag 0x010F, ASCII, four bytes of zeros, means the reader has to step past
    // an entry to reach the orientation.
    u16(0x010F), u16(2), u32(4), u32(0);
    // Tag 0x0112, type 3 (a 16-bit value), count 1. The value fills the first half of the
    // four-byte field and is padded with zero.
    u16(0x0112), u16(3), u32(1), u16(orientation), u16(0);
    // A next-directory offset of 0 ends the chain.
    u32(0);
    return b;
}

}  // namespace

TEST(ExifOrientation, ReadsTheTagInEitherByteOrderWithOrWithoutPrefix)
{
    for (int o = 1; o <= 8; ++o)
        for (bool big : {false, true})
            for (bool prefix : {false, true})
                EXPECT_EQ(ExifOrientation(Exif(o, big, prefix)), o) << o << big << prefix;
    // 9 is not one of the eight orientations, so 1 is expected.
    Bytes bad = Exif(9, false, false);
    EXPECT_EQ(ExifOrientation(bad), 1);
    const Bytes whole = Exif(6, false, false);
    // Without the prefix the block is 38 bytes, and the orientation entry ends at byte 34. With n
    // at most 32, every cut removes part of that entry.
    for (std::size_t n = 0; n + 6 <= whole.size(); ++n) {
        const Bytes cut(whole.begin(), whole.begin() + n);
        EXPECT_EQ(ExifOrientation(cut), 1) << n;  // the orientation entry is never complete
    }
    Bytes farDirectory = Exif(6, false, false);
    // The little-endian directory offset becomes 0xF0, which is 240, far past the 38 bytes.
    farDirectory[4] = 0xF0;
    EXPECT_EQ(ExifOrientation(farDirectory), 1);
}

TEST(OrientPicture, EveryOrientationStandsTheStoredPictureUpright)
{
    // The shown picture is 3 x 2: a b c / d e f. For each orientation, the
    // stored picture is what a camera writes for it.
    const std::uint32_t a = 1, b = 2, c = 3, d = 4, e = 5, f = 6;
    const std::vector<std::uint32_t> shown = {a, b, c, d, e, f};
    const struct {
        int orientation, width, height;
        std::vector<std::uint32_t> stored;
    } cases[] = {
        {1, 3, 2, {a, b, c, d, e, f}}, {2, 3, 2, {c, b, a, f, e, d}}, {3, 3, 2, {f, e, d, c, b, a}},
        {4, 3, 2, {d, e, f, a, b, c}}, {5, 2, 3, {a, d, b, e, c, f}}, {6, 2, 3, {c, f, b, e, a, d}},
        {7, 2, 3, {f, c, e, b, d, a}}, {8, 2, 3, {d, a, e, b, f, c}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.orientation);
        // Orientations 5 to 8 store the picture as 2 x 3, turned on its side.
        Picture stored(k.width, k.height, 24);
        for (int i = 0; i < k.width * k.height; ++i)
            stored.setPixel(i % k.width, i / k.width, k.stored[i]);
        const Picture upright = OrientPicture(stored, k.orientation);
        ASSERT_EQ(upright.width(), 3);
        ASSERT_EQ(upright.height(), 2);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(upright.pixel(i % 3, i / 3), shown[i]) << i;
    }
}
