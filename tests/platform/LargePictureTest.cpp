// Pictures of more than 64 Mi pixels, the most a reader may hold whole:
// those read a few rows at a time are shrunk into the motif's box like any
// other, the others are refused with the sentence the player reads. The
// files are made here, each format by its own library.
#include "platform/LoadPicture.h"
#include "platform/PictureLimits.h"
#include "platform/PictureTexts.h"

#include "support/FileContents.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <libheif/heif.h>
#include <webp/encode.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <tuple>
#include <vector>

using namespace tesselino;
using tesselino::testing::Bytes;
using tesselino::testing::TempFolder;

namespace {

// 8200 x 8200 is 67,240,000 pixels, just above 64 Mi (67,108,864).
constexpr int kSide = 8200;
static_assert(std::int64_t{kSide} * kSide > kMaxPicturePixels);

// Four greys, one to a quarter: whether the shrunk picture still shows them
// where they belong tells that every row arrived, and in its place.
std::uint8_t QuarterGrey(int x, int y, int width, int height)
{
    static constexpr std::uint8_t kGreys[2][2] = {{20, 100}, {160, 240}};
    return kGreys[y >= height / 2][x >= width / 2];
}

void ExpectQuarterGreys(const Picture& p, int tolerance)
{
    const int w = p.width(), h = p.height();
    const struct {
        int x, y;
    } middles[] = {{w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}};
    for (const auto& m : middles) {
        const int expected = QuarterGrey(m.x, m.y, w, h);
        const std::uint32_t pixel = p.pixel(m.x, m.y);
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int((pixel >> shift) & 0xFF), expected, tolerance) << m.x << "," << m.y;
    }
}

void Put32(std::FILE* file, std::uint32_t v)
{
    const unsigned char b[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    std::fwrite(b, 1, 4, file);
}

void PutChunk(std::FILE* file, const char* type, const unsigned char* data, std::size_t size)
{
    Put32(file, static_cast<std::uint32_t>(size));
    std::fwrite(type, 1, 4, file);
    if (size > 0)
        std::fwrite(data, 1, size, file);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    crc = crc32(crc, data, static_cast<uInt>(size));
    Put32(file, static_cast<std::uint32_t>(crc));
}

// A grey PNG of the quarter greys, deflated as it is written, so neither
// the picture nor its compressed data is ever held whole. Interlaced, its
// rows go in the seven passes of Adam7.
bool WriteQuarterPng(const std::string& path, int width, int height, bool interlaced)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::fwrite(signature, 1, 8, file);
    std::vector<unsigned char> ihdr;
    for (const int side : {width, height})
        for (const int shift : {24, 16, 8, 0})
            ihdr.push_back(static_cast<unsigned char>(side >> shift));
    // 8 bits of grey, deflate, the one filter method, and the interlace.
    ihdr.insert(ihdr.end(), {8, 0, 0, 0, static_cast<unsigned char>(interlaced ? 1 : 0)});
    PutChunk(file, "IHDR", ihdr.data(), ihdr.size());

    z_stream z{};
    deflateInit(&z, 1);
    std::vector<unsigned char> out(1 << 20), row;
    const auto deflateRow = [&](int flush) {
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        int status = Z_OK;
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            status = deflate(&z, flush);
            if (const std::size_t made = out.size() - z.avail_out)
                PutChunk(file, "IDAT", out.data(), made);
        } while (flush == Z_FINISH ? status == Z_OK : z.avail_out == 0);
    };
    struct Pass {
        int x0, y0, dx, dy;
    };
    static constexpr Pass kWhole[] = {{0, 0, 1, 1}};
    static constexpr Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                      {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    const std::span<const Pass> passes = interlaced ? std::span<const Pass>(kAdam7) : std::span<const Pass>(kWhole);
    for (const Pass& p : passes) {
        if (p.x0 >= width)
            continue;
        for (int y = p.y0; y < height; y += p.dy) {
            row.assign(1, 0);  // no filter
            for (int x = p.x0; x < width; x += p.dx)
                row.push_back(QuarterGrey(x, y, width, height));
            deflateRow(Z_NO_FLUSH);
        }
    }
    row.clear();
    deflateRow(Z_FINISH);
    deflateEnd(&z);
    PutChunk(file, "IEND", nullptr, 0);
    return std::fclose(file) == 0;
}

// A lossy WebP of the quarter greys, encoded from its own luma plane.
Bytes LossyQuarterWebp(int width, int height)
{
    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigInit(&config) || !WebPPictureInit(&picture))
        return {};
    config.method = 0;  // the fastest: the test needs the size, not the quality
    config.quality = 20;
    config.segments = 1;
    picture.width = width;
    picture.height = height;
    if (!WebPPictureAlloc(&picture))
        return {};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)  // video range: 16 is black, 235 white
            picture.y[std::size_t(y) * picture.y_stride + x] =
                static_cast<std::uint8_t>(16 + QuarterGrey(x, y, width, height) * 219 / 255);
    for (int y = 0; y < (height + 1) / 2; ++y) {
        std::memset(picture.u + std::size_t(y) * picture.uv_stride, 128, picture.uv_stride);
        std::memset(picture.v + std::size_t(y) * picture.uv_stride, 128, picture.uv_stride);
    }
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    const bool encoded = WebPEncode(&config, &picture) != 0;
    WebPPictureFree(&picture);
    Bytes bytes;
    if (encoded)
        bytes.assign(writer.mem, writer.mem + writer.size);
    WebPMemoryWriterClear(&writer);
    return bytes;
}

// A small lossless WebP whose header is then made to state width x height:
// its reader must decide before it decodes a single pixel.
Bytes LosslessWebpStating(int width, int height)
{
    std::vector<std::uint8_t> rgb(16 * 16 * 3, 128);
    std::uint8_t* encoded = nullptr;
    const std::size_t size = WebPEncodeLosslessRGB(rgb.data(), 16, 16, 16 * 3, &encoded);
    Bytes bytes(encoded, encoded + size);
    WebPFree(encoded);
    // RIFF header (12), "VP8L" and its size (8), the signature byte 0x2F,
    // then 14 bits of width - 1 and 14 of height - 1, lowest bits first.
    if (bytes.size() < 25 || std::memcmp(bytes.data() + 12, "VP8L", 4) != 0 || bytes[20] != 0x2F)
        return {};
    std::uint32_t bits = bytes[21] | bytes[22] << 8 | bytes[23] << 16 | std::uint32_t(bytes[24]) << 24;
    bits = (bits & ~0x0FFFFFFFu) | std::uint32_t(width - 1) | std::uint32_t(height - 1) << 14;
    for (int i = 0; i < 4; ++i)
        bytes[21 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    return bytes;
}

// A small HEIC whose size property is then made to state width x height,
// or nothing when libheif on this machine cannot write HEVC.
Bytes HeicStating(int width, int height)
{
    if (!heif_have_encoder_for_format(heif_compression_HEVC))
        return {};
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_image* image = nullptr;
    Bytes bytes;
    if (heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code == heif_error_Ok &&
        heif_image_create(64, 64, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image).code == heif_error_Ok &&
        heif_image_add_plane(image, heif_channel_interleaved, 64, 64, 8).code == heif_error_Ok) {
        int stride = 0;
        std::uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
        for (int y = 0; y < 64; ++y)
            std::memset(plane + std::size_t(y) * stride, 128, 64 * 3);
        heif_writer writer{};
        writer.writer_api_version = 1;
        writer.write = [](heif_context*, const void* data, size_t size, void* target) {
            auto* out = static_cast<Bytes*>(target);
            out->insert(out->end(), static_cast<const std::uint8_t*>(data),
                        static_cast<const std::uint8_t*>(data) + size);
            return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
        };
        if (heif_context_encode_image(context, image, encoder, nullptr, nullptr).code == heif_error_Ok)
            std::ignore = heif_context_write(context, &writer, &bytes);  // an empty result skips the case
    }
    if (image)
        heif_image_release(image);
    if (encoder)
        heif_encoder_release(encoder);
    heif_context_free(context);
    // The "ispe" property: size, type, version and flags, then width and height.
    const std::uint8_t ispe[4] = {'i', 's', 'p', 'e'};
    auto at = std::search(bytes.begin(), bytes.end(), std::begin(ispe), std::end(ispe));
    if (at == bytes.end() || bytes.end() - at < 16)
        return {};
    const std::size_t i = static_cast<std::size_t>(at - bytes.begin()) + 8;
    for (int k = 0; k < 4; ++k) {
        bytes[i + k] = static_cast<std::uint8_t>(std::uint32_t(width) >> (24 - 8 * k));
        bytes[i + 4 + k] = static_cast<std::uint8_t>(std::uint32_t(height) >> (24 - 8 * k));
    }
    return bytes;
}

const std::string kHeldWholeReason =
    "Das Bild ist zu groß: Bilder dieser Art muss Tesselino ganz in den Arbeitsspeicher laden und liest sie daher "
    "nur bis 67 Megapixel.";

TEST(LargePictures, APngReadRowByRowIsShrunkAndAnInterlacedOneRefusedWithItsReason)
{
    TempFolder folder;
    const std::string plain = folder / "gross.png";
    ASSERT_TRUE(WriteQuarterPng(plain, kSide, kSide, false));
    const auto shrunk = LoadPicture(plain);
    ASSERT_TRUE(shrunk.has_value()) << shrunk.error().message;
    EXPECT_EQ(shrunk->original, (PictureSize{kSide, kSide}));
    EXPECT_EQ(shrunk->picture.width(), 1200);
    EXPECT_EQ(shrunk->picture.height(), 1200);
    ExpectQuarterGreys(shrunk->picture, 0);

    // Adam7 spreads every row over the whole file: it is held whole, so it
    // must keep to the limit.
    const std::string interlaced = folder / "zeilensprung.png";
    ASSERT_TRUE(WriteQuarterPng(interlaced, kSide, kSide, true));
    const auto refused = LoadPicture(interlaced);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().kind, Problem::Kind::TooLargeToHold) << refused.error().message;
    EXPECT_EQ(PictureProblemText(refused.error()), kHeldWholeReason);
    // The same at a size it may hold, to show the file itself is sound.
    ASSERT_TRUE(WriteQuarterPng(interlaced, 2000, 1000, true));
    const auto small = LoadPicture(interlaced);
    ASSERT_TRUE(small.has_value()) << small.error().message;
    ExpectQuarterGreys(small->picture, 0);

    // Beyond 30000 pixels a side nothing is read at all.
    ASSERT_TRUE(WriteQuarterPng(plain, 30001, 2, false));
    const auto tooWide = LoadPicture(plain);
    ASSERT_FALSE(tooWide.has_value());
    EXPECT_EQ(PictureProblemText(tooWide.error()),
              "Das Bild ist zu groß: Tesselino liest Bilder bis 30000 x 30000 Pixel.");
}

TEST(LargePictures, ALossyWebpIsShrunkAndALosslessOneRefusedWithItsReason)
{
    TempFolder folder;
    const std::string lossy = folder / "gross.webp";
    const Bytes encoded = LossyQuarterWebp(kSide, kSide);
    ASSERT_FALSE(encoded.empty());
    tesselino::testing::WriteAll(lossy, encoded);
    const auto shrunk = LoadPicture(lossy);
    ASSERT_TRUE(shrunk.has_value()) << shrunk.error().message;
    EXPECT_EQ(shrunk->original, (PictureSize{kSide, kSide}));
    EXPECT_EQ(shrunk->picture.width(), 1200);
    EXPECT_EQ(shrunk->picture.height(), 1200);
    ExpectQuarterGreys(shrunk->picture, 6);

    const std::string lossless = folder / "verlustfrei.webp";
    const Bytes stating = LosslessWebpStating(kSide, kSide);
    ASSERT_FALSE(stating.empty());
    tesselino::testing::WriteAll(lossless, stating);
    const auto refused = LoadPicture(lossless);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().kind, Problem::Kind::TooLargeToHold) << refused.error().message;
    EXPECT_EQ(PictureProblemText(refused.error()), kHeldWholeReason);
}

TEST(LargePictures, AHeicIsRefusedWithItsReason)
{
    const Bytes stating = HeicStating(kSide, kSide);
    if (stating.empty())
        GTEST_SKIP() << "libheif cannot write HEIC here";
    TempFolder folder;
    const std::string heic = folder / "gross.heic";
    tesselino::testing::WriteAll(heic, stating);
    const auto refused = LoadPicture(heic);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().kind, Problem::Kind::TooLargeToHold) << refused.error().message;
    EXPECT_EQ(PictureProblemText(refused.error()), kHeldWholeReason);
}

}  // namespace
