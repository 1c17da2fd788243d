#include "platform/JpegFile.h"

#include "platform/BoxScaler.h"
#include "platform/FileBytes.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include <jpeglib.h>
#include <tuple>

using namespace tesselino;
using Bytes = std::vector<std::uint8_t>;

namespace {

Picture Smooth(int width, int height, int bits)
{
    Picture p(width, height, bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.setPixel(x, y, ((x * 255 / width) << 16) | ((y * 255 / height) << 8) | 0x60);
    return p;
}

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
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, space);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    Bytes row;
    for (int x = 0; x < width; ++x)
        row.insert(row.end(), pixel.begin(), pixel.end());
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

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
        EXPECT_LE(MaxChannelDifference(source, back->picture), 12);
    }
}

TEST(JpegFile, GreyAndCmykBecomeColourPictures)
{
    auto grey = DecodeJpeg(EncodeRaw(8, 8, JCS_GRAYSCALE, 1, {0x80}));
    ASSERT_TRUE(grey.has_value()) << grey.error().message;
    EXPECT_NEAR(grey->picture.pixel(3, 3) & 0xFF, 0x80, 2);
    EXPECT_EQ(grey->picture.pixel(3, 3) & 0xFF, (grey->picture.pixel(3, 3) >> 16) & 0xFF);

    // libjpeg marks CMYK files the Adobe way: 255 means no ink.
    auto red = DecodeJpeg(EncodeRaw(8, 8, JCS_CMYK, 4, {255, 0, 0, 255}));
    ASSERT_TRUE(red.has_value()) << red.error().message;
    const std::uint32_t p = red->picture.pixel(4, 4);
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
        EXPECT_EQ(result.error().message.rfind("JPEG: ", 0), 0u);
        EXPECT_GT(result.error().message.size(), 6u);
    }
    // Too large even when it would be shrunk to fit.
    const auto wide = DecodeJpeg(withSize(40000, 16), {1600, 1200});
    ASSERT_FALSE(wide.has_value());
    EXPECT_EQ(wide.error().kind, Problem::Kind::TooLarge);
    EXPECT_NE(wide.error().message.find("30000"), std::string::npos);
    EXPECT_EQ(DecodeJpeg(withSize(20000, 20000)).error().kind, Problem::Kind::TooLarge);
}

TEST(JpegFile, AFileCutInItsPixelDataStillGivesThePicture)
{
    const Bytes good = EncodeJpeg(Smooth(64, 64, 24)).value();
    auto cut = DecodeJpeg(std::span(good.data(), good.size() * 2 / 3));
    ASSERT_TRUE(cut.has_value()) << cut.error().message;
    EXPECT_EQ(cut->picture.width(), 64);
    EXPECT_EQ(cut->picture.height(), 64);
}

TEST(JpegFile, NoCorruptionCrashes)
{
    const Bytes good = EncodeJpeg(Smooth(24, 16, 24)).value();
    std::mt19937 random(5);
    for (int i = 0; i < 400; ++i) {
        Bytes bytes = good;
        for (int k = 0; k < 4; ++k)
            bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
        bytes.resize(bytes.size() - random() % bytes.size() / 2);
        std::ignore = DecodeJpeg(bytes);  // any answer but a crash will do
    }
}

TEST(JpegFile, FilesRoundTripAndEmptyPicturesAreRefused)
{
    tesselino::testing::TempFolder folder;
    const std::string path = folder / "katze.jpg";
    ASSERT_TRUE(WriteJpegFile(path, Smooth(10, 10, 32)).has_value());
    auto back = DecodeJpeg(ReadFileBytes(path).value());
    ASSERT_TRUE(back.has_value()) << back.error().message;
    EXPECT_EQ(back->picture.width(), 10);
    EXPECT_FALSE(EncodeJpeg(Picture()).has_value());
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
    EXPECT_EQ(fitted->original, (PictureSize{4000, 100}));
    EXPECT_TRUE(fitted->scaled());
    EXPECT_LE(MaxChannelDifference(BoxScaleReference(Smooth(4000, 100, 24), 1600, 40), fitted->picture), 8);
}
