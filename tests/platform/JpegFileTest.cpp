/*
 * Tests the JPEG layer end to end. Pictures must survive encoding and decoding closely, and grey
 * and CMYK files must decode to colour. Garbage, damaged headers and cut files must give errors of
 * the expected kind, with messages starting "JPEG: " and, where shown, the byte offset of the
 * damage; random corruption must not crash. Decodes into a box must give 1600 x 1200 style sizes,
 * bytes that do not depend on TESSELINO_THREADS, and pixels that match a baseline decode. Helpers
 * make smooth, detailed and raw libjpeg inputs and find the SOF0 header so its fields can be
 * changed.
 */
#include "platform/JpegFile.h"

#include "platform/BoxScaler.h"
#include "platform/FileBytes.h"

#include "support/TempFolder.h"
#include "support/TestJpeg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>

#include <jpeglib.h>
#include <tuple>

using namespace tesselino;
using tesselino::testing::EncodeTestJpeg;
using tesselino::testing::TestJpegLayout;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Red rises along x and green along y, blue is fixed; bits picks a 24- or 32-bit picture.
Picture Smooth(int width, int height, int bits)
{
    Picture p(width, height, bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.setPixel(x, y, ((x * 255 / width) << 16) | ((y * 255 / height) << 8) | 0x60);
    return p;
}

// The largest absolute difference in any of the three channels; both pictures are read at a's
// size.
int MaxChannelDifference(const Picture& a, const Picture& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int shift : {0, 8, 16})
                worst = std::max(worst,
                                 std::abs(int((a.pixel(x, y) >> shift) & 0xFF) - int((b.pixel(x, y) >> shift) & 0xFF)));
    return worst;
}

// Greyscale and CMYK files straight from libjpeg, to feed the decoder what our
// encoder never writes. Every row holds the same pixel.
Bytes EncodeRaw(int width, int height, J_COLOR_SPACE space, int components, Bytes pixel)
{
    Bytes row;
    for (int x = 0; x < width; ++x)
        row.insert(row.end(), pixel.begin(), pixel.end());
    TestJpegLayout layout;
    layout.space = space;
    layout.components = components;
    // The callback ignores y, so every row points at the same buffer.
    return EncodeTestJpeg(width, height, layout, [&](int) { return row.data(); });
}

// A picture with fine detail everywhere, so every scan of a progressive
// file carries coefficients and refinement bits.
Picture Detailed(int width, int height, unsigned seed)
{
    Picture p(width, height, 24);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = p.row(y);
        for (int x = 0; x < width; ++x, row += 3) {
            // One grain value per pixel, added fully to red and half to green; blue forms diagonal
            // bands of 0, 100 and 200.
            const unsigned grain = random() % 48;
            row[0] = static_cast<std::uint8_t>(x * 200 / width + grain);
            row[1] = static_cast<std::uint8_t>(y * 200 / height + grain / 2);
            row[2] = static_cast<std::uint8_t>(((x / 13 + y / 7) % 3) * 100);
        }
    }
    return p;
}

// The same picture as baseline or progressive JPEG, 4:4:4 or 4:2:0: the
// coefficients are the same, only their order in the file differs.
Bytes EncodeWith(const Picture& picture, bool progressive, bool subsampled, int quality = 92)
{
    TestJpegLayout layout;
    // libjpeg reads each Picture row as blue, green, red bytes.
    layout.space = JCS_EXT_BGR;
    layout.quality = quality;
    layout.progressive = progressive;
    layout.subsampled = subsampled;
    return EncodeTestJpeg(picture.width(), picture.height(), layout, [&](int y) { return picture.row(y); });
}

// Returns the offset of the first SOF0 marker, or 0 when there is none; callers assert a result
// above 0. In that header, offset 4 is the precision, 5 and 6 the height, 7 and 8 the width, and 9
// the component count.
std::size_t FindFrameHeader(const Bytes& jpeg)
{
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0)
            return i;
    return 0;
}

}  // namespace

TEST(JpegFile, EncodedPicturesDecodeCloseToTheOriginal)
{
    for (int bits : {24, 32}) {
        const Picture source = Smooth(37, 21, bits);
        const auto jpeg = EncodeJpeg(source, 95);
        ASSERT_TRUE(jpeg.has_value()) << jpeg.error().message;
        auto back = DecodeJpeg(*jpeg);
        ASSERT_TRUE(back.has_value()) << back.error().message;
        EXPECT_EQ(back->picture.width(), 37);
        EXPECT_EQ(back->picture.height(), 21);
        EXPECT_EQ(back->picture.bitsPerPixel(), 24);
        // A 32-bit source comes back as 24 bits, within 12 per channel at quality 95.
        EXPECT_LE(MaxChannelDifference(source, back->picture), 12);
    }
}

TEST(JpegFile, GreyAndCmykBecomeColourPictures)
{
    auto grey = DecodeJpeg(EncodeRaw(8, 8, JCS_GRAYSCALE, 1, {0x80}));
    ASSERT_TRUE(grey.has_value()) << grey.error().message;
    // Grey 0x80 comes back within 2, with equal red and blue channels.
    EXPECT_NEAR(grey->picture.pixel(3, 3) & 0xFF, 0x80, 2);
    EXPECT_EQ(grey->picture.pixel(3, 3) & 0xFF, (grey->picture.pixel(3, 3) >> 16) & 0xFF);

    // libjpeg marks CMYK files the Adobe way: 255 means no ink.
    auto red = DecodeJpeg(EncodeRaw(8, 8, JCS_CMYK, 4, {255, 0, 0, 255}));
    ASSERT_TRUE(red.has_value()) << red.error().message;
    const std::uint32_t p = red->picture.pixel(4, 4);
    // Full red, with green and blue near zero.
    EXPECT_GE((p >> 16) & 0xFF, 250u);
    EXPECT_LE((p >> 8) & 0xFF, 5u);
    EXPECT_LE(p & 0xFF, 5u);
}

TEST(JpegFile, GarbageAndDamagedHeadersGiveErrors)
{
    const Bytes good = EncodeJpeg(Smooth(16, 16, 24)).value();
    const std::size_t frame = FindFrameHeader(good);
    ASSERT_GT(frame, 0u);
    auto withSize = [&](int width, int height) {
        Bytes b = good;
        // Writes the height and width high byte first, as the frame header stores them.
        b[frame + 5] = height >> 8, b[frame + 6] = height & 0xFF;
        b[frame + 7] = width >> 8, b[frame + 8] = width & 0xFF;
        return b;
    };
    std::mt19937 random(11);
    Bytes noise(500);
    for (auto& b : noise)
        b = static_cast<std::uint8_t>(random());

    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"noise", noise},
        {"only the start marker", {0xFF, 0xD8}},
        {"a bitmap", {'B', 'M', 0, 0, 0, 0}},
        {"cut inside the headers", Bytes(good.begin(), good.begin() + frame + 6)},
        {"too wide", withSize(40000, 16)},
        {"too many pixels", withSize(20000, 20000)},
        {"zero height", withSize(16, 0)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const auto result = DecodeJpeg(bytes);
        ASSERT_FALSE(result.has_value());
        // rfind from position 0 tests that the message begins with "JPEG: ", and the next line
        // that more text follows.
        EXPECT_EQ(result.error().message.rfind("JPEG: ", 0), 0u);
        EXPECT_GT(result.error().message.size(), 6u);
    }
    // Too large even when it would be shrunk to fit.
    const auto wide = DecodeJpeg(withSize(40000, 16), {1600, 1200});
    ASSERT_FALSE(wide.has_value());
    EXPECT_EQ(wide.error().kind, Problem::Kind::TooLarge);
    EXPECT_NE(wide.error().message.find("30000"), std::string::npos);
    // Without a box the same frame size gives TooLargeToHold, a kind distinct from TooLarge.
    EXPECT_EQ(DecodeJpeg(withSize(20000, 20000)).error().kind, Problem::Kind::TooLargeToHold);
}

TEST(JpegFile, AFileCutInItsDataIsIncompleteButOneWithoutItsEndMarkerIsWhole)
{
    const Bytes good = EncodeJpeg(Smooth(64, 64, 24)).value();
    const std::size_t frame = FindFrameHeader(good);
    // Two thirds, 40 bytes short, inside the frame header, and only the start marker: each must
    // give Incomplete.
    for (std::size_t size : {good.size() * 2 / 3, good.size() - 40, frame + 6, std::size_t{2}}) {
        SCOPED_TRACE(size);
        const auto cut = DecodeJpeg(std::span(good.data(), size));
        ASSERT_FALSE(cut.has_value());
        EXPECT_EQ(cut.error().kind, Problem::Kind::Incomplete) << cut.error().message;
    }
    // Dropping the last two bytes, the end marker, must still decode to the very same picture.
    const auto noEnd = DecodeJpeg(std::span(good.data(), good.size() - 2));
    ASSERT_TRUE(noEnd.has_value()) << noEnd.error().message;
    EXPECT_EQ(noEnd->picture, DecodeJpeg(good)->picture);
}

TEST(JpegFile, DamageNamesTheByteWhereItWasFound)
{
    Bytes bad = EncodeJpeg(Smooth(16, 16, 24)).value();
    const std::size_t frame = FindFrameHeader(bad);
    bad[frame + 4] = 12;  // a precision libjpeg cannot decode
    const auto unsupported = DecodeJpeg(bad);
    ASSERT_FALSE(unsupported.has_value());
    EXPECT_EQ(unsupported.error().kind, Problem::Kind::Unsupported) << unsupported.error().message;

    Bytes damaged = EncodeJpeg(Smooth(16, 16, 24)).value();
    damaged[frame + 9] = 9;  // nine components in a frame made for three
    const auto refused = DecodeJpeg(damaged);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().kind, Problem::Kind::InvalidInput) << refused.error().message;
    // The offset must lie after the start of the frame header and within the file.
    EXPECT_GT(refused.error().offset, std::int64_t(frame));
    EXPECT_LE(refused.error().offset, std::int64_t(damaged.size()));
}

TEST(JpegFile, NoCorruptionCrashes)
{
    const Bytes good = EncodeJpeg(Smooth(24, 16, 24)).value();
    std::mt19937 random(5);
    for (int i = 0; i < 400; ++i) {
        Bytes bytes = good;
        for (int k = 0; k < 4; ++k)
            bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
        // random() % size is halved before it is subtracted, so at most half the file is cut off.
        bytes.resize(bytes.size() - random() % bytes.size() / 2);
        std::ignore = DecodeJpeg(bytes);  // any answer but a crash will do
    }
}

TEST(JpegFile, FilesRoundTripAndEmptyPicturesAreRefused)
{
    tesselino::testing::TempFolder folder;
    const std::string path = folder / "katze.jpg";
    // A 32-bit picture is written to disk and read back through ReadFileBytes.
    ASSERT_TRUE(WriteJpegFile(path, Smooth(10, 10, 32)).has_value());
    auto back = DecodeJpeg(ReadFileBytes(path).value());
    ASSERT_TRUE(back.has_value()) << back.error().message;
    EXPECT_EQ(back->picture.width(), 10);
    // A default Picture has no pixels, and encoding it must fail.
    EXPECT_FALSE(EncodeJpeg(Picture()).has_value());
}

// The shrinking runs in bands on the worker threads while libjpeg decodes:
// any thread count gives the bytes of one.
TEST(JpegFile, AnyThreadCountShrinksToTheSameBytes)
{
    // 2500 x 1900 in 1600 x 1200 is limited by height: 1200 / 1900 times 2500 = 1578.9, rounded to
    // 1579, as checked below.
    const auto jpeg = EncodeJpeg(Smooth(2500, 1900, 24), 90).value();
    const char* before = std::getenv("TESSELINO_THREADS");
    // The old value is copied, since the pointer from getenv may not stay valid after setenv.
    const std::string kept = before ? before : "";
    const auto decode = [&](const char* threads) {
        ::setenv("TESSELINO_THREADS", threads, 1);
        auto fitted = DecodeJpeg(jpeg, {1600, 1200});
        EXPECT_TRUE(fitted.has_value());
        return fitted ? std::move(fitted->picture) : Picture();
    };
    const Picture one = decode("1");
    EXPECT_EQ(one.width(), 1579);
    EXPECT_EQ(one.height(), 1200);
    for (const char* threads : {"2", "3", "8"})
        EXPECT_TRUE(decode(threads) == one) << threads;
    // Restores the variable as it was, or removes it if it was not set.
    if (before)
        ::setenv("TESSELINO_THREADS", kept.c_str(), 1);
    else
        ::unsetenv("TESSELINO_THREADS");
}

TEST(JpegFile, ABigPictureIsDecodedSmallerAndShrunkToTheBox)
{
    // 4000 x 100 takes libjpeg's halving twice (1000 x 25 would be too small
    // for 1600 wide), then the box filter does the rest.
    const auto jpeg = EncodeJpeg(Smooth(4000, 100, 24), 95).value();
    const auto fitted = DecodeJpeg(jpeg, {1600, 1200});
    ASSERT_TRUE(fitted.has_value()) << fitted.error().message;
    EXPECT_EQ(fitted->picture.width(), 1600);
    EXPECT_EQ(fitted->picture.height(), 40);
    // original is the file's own size, and scaled() reports that the picture was shrunk from it.
    EXPECT_EQ(fitted->original, (PictureSize{4000, 100}));
    EXPECT_TRUE(fitted->scaled());
    // Compared with the reference box filter over the full picture, within 8 per channel.
    EXPECT_LE(MaxChannelDifference(BoxScaleReference(Smooth(4000, 100, 24), 1600, 40), fitted->picture), 8);
}

TEST(JpegFile, AProgressiveFileShrinksToTheSamePixelsAsABaselineOne)
{
    // Each size takes another DCT scale into the 400 x 300 box: 1/2, 1/4, 1/8.
    for (const auto& [width, height] : {std::pair{1000, 700}, std::pair{2000, 1300}, std::pair{3300, 2500}}) {
        const Picture source = Detailed(width, height, 3);
        for (bool subsampled : {false, true}) {
            SCOPED_TRACE(std::to_string(width) + (subsampled ? " 4:2:0" : " 4:4:4"));
            const auto baseline = DecodeJpeg(EncodeWith(source, false, subsampled), {400, 300});
            const auto progressive = DecodeJpeg(EncodeWith(source, true, subsampled), {400, 300});
            ASSERT_TRUE(baseline.has_value()) << baseline.error().message;
            ASSERT_TRUE(progressive.has_value()) << progressive.error().message;
            EXPECT_EQ(progressive->original, (PictureSize{width, height}));
            // Same coefficients, so the two orders must give byte-equal pictures.
            EXPECT_EQ(progressive->picture, baseline->picture);
        }
    }
}

TEST(JpegFile, AProgressivePhotoOf48MegapixelsIsShrunkAndOneCutShortIsIncomplete)
{
    // Smooth light with grain: the grain fills every scan, the light says
    // where each part of the picture ended up.
    Picture source(8000, 6000, 24);
    std::uint32_t grain = 1;
    auto expected = [](int x, int y) { return std::array<int, 3>{x / 40, y / 30, 60 + (x + y) / 100}; };
    for (int y = 0; y < source.height(); ++y) {
        std::uint8_t* row = source.row(y);
        for (int x = 0; x < source.width(); ++x, row += 3) {
            // A linear congruential step; the top four bits minus 8 give grain from -8 to 7.
            grain = grain * 1664525u + 1013904223u;
            const int g = static_cast<int>(grain >> 28) - 8;
            const auto want = expected(x, y);
            for (int c = 0; c < 3; ++c)
                row[c] = static_cast<std::uint8_t>(std::clamp(want[c] + g, 0, 255));
        }
    }
    const Bytes file = EncodeWith(source, true, false, 90);
    const auto shrunk = DecodeJpeg(file, {1600, 1200});
    ASSERT_TRUE(shrunk.has_value()) << shrunk.error().message;
    EXPECT_EQ(shrunk->original, (PictureSize{8000, 6000}));
    // 8000 x 6000 into 1600 x 1200 shrinks by exactly 5 in each direction.
    ASSERT_EQ(shrunk->picture.width(), 1600);
    ASSERT_EQ(shrunk->picture.height(), 1200);
    int worst = 0;
    // A sparse grid of samples, every 37 rows and 41 columns.
    for (int y = 10; y < 1200; y += 37)
        for (int x = 10; x < 1600; x += 41) {
            const std::uint8_t* p = shrunk->picture.row(y) + 3 * x;
            // Target pixel x covers source pixels 5x to 5x + 4, so the expected colour is taken at
            // the centre, 5x + 2.
            const auto want = expected(5 * x + 2, 5 * y + 2);
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(p[c] - want[c]));
        }
    EXPECT_LE(worst, 6);

    // Cut inside the last scans: every row could come out, but blurred.
    const auto cut = DecodeJpeg(std::span(file.data(), file.size() * 9 / 10), {1600, 1200});
    ASSERT_FALSE(cut.has_value());
    // Even though every row could be produced, a file cut inside its scans must be reported as
    // Incomplete.
    EXPECT_EQ(cut.error().kind, Problem::Kind::Incomplete) << cut.error().message;
}
