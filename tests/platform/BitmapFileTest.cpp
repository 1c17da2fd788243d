/*
 * Checks the bitmap reader and writer against files assembled byte by byte with Build, without
 * using the writer. Each decoding test runs ReadBitmap, which yields the whole picture, and
 * DecodeBitmap, which decodes row by row and can shrink into a PictureFit, and expects the same
 * pixels or the same error message and kind from both. Other tests cover damaged and truncated
 * headers, random corruption, the exact layout the writer produces, round trips, replacing a file
 * on disk, run-length data, and shrinking pictures too large to hold whole.
 */
#include "platform/BitmapFile.h"
#include "platform/BoxScaler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <tuple>

// Fixtures name only the header fields they need.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace tesselino;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Stores v little-endian, low byte first, which is how every bitmap header field is laid out.
void Put16(Bytes& b, std::size_t at, std::uint16_t v)
{
    b[at] = v & 0xFF;
    b[at + 1] = v >> 8;
}

// Same little-endian order over four bytes: 0x12345678 is stored as 78 56 34 12.
void Put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = (v >> (8 * i)) & 0xFF;
}

// A bitmap file assembled field by field, independent of the writer under test.
struct BmpSpec {
    // 40 is the plain info header; with 108 or 124 the colour masks sit inside the header from
    // byte 54.
    std::uint32_t headerSize = 40;
    std::int32_t width = 0;
    // A negative height marks a top-down file, as several fixtures use.
    std::int32_t height = 0;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::vector<std::uint32_t> masks;    // after a 40-byte header, else inside it
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB
    // Written to byte 46; fixtures set it to declare short or oversized palettes.
    std::uint32_t coloursUsed = 0;
    std::vector<Bytes> rows;  // in file order, without padding
};

// Appends the masks, the palette and the padded rows first, then fills in the header fields,
// because the file size and pixel offset are known only once everything is in place. Fields not
// set here stay zero, including the image size at byte 34.
Bytes Build(const BmpSpec& s)
{
    Bytes b(14 + s.headerSize, 0);
    // With a 40-byte header the masks follow it and push the palette and pixels back; larger
    // headers already reserve the room, so the masks are written at bytes 54, 58 and 62 inside
    // them.
    if (s.headerSize == 40)
        for (std::uint32_t m : s.masks) {
            b.resize(b.size() + 4);
            Put32(b, b.size() - 4, m);
        }
    else
        for (std::size_t i = 0; i < s.masks.size(); ++i)
            Put32(b, 14 + 40 + 4 * i, s.masks[i]);
    for (std::uint32_t c : s.palette) {
        b.resize(b.size() + 4);
        Put32(b, b.size() - 4, c);
    }
    // The pixel offset points just past the palette as given, so a palette shorter than the bit
    // count allows is cut short by it.
    const std::size_t offset = b.size();
    for (const Bytes& row : s.rows) {
        b.insert(b.end(), row.begin(), row.end());
        // Pads each row to a multiple of 4 bytes: a 3-byte row gets 1 zero byte, a 6-byte row 2,
        // and a 4-byte row none.
        b.resize(b.size() + (4 - row.size() % 4) % 4, 0);
    }
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, static_cast<std::uint32_t>(offset));
    Put32(b, 14, s.headerSize);
    Put32(b, 18, static_cast<std::uint32_t>(s.width));
    Put32(b, 22, static_cast<std::uint32_t>(s.height));
    Put16(b, 26, 1);
    Put16(b, 28, s.bitCount);
    Put32(b, 30, s.compression);
    Put32(b, 46, s.coloursUsed);
    return b;
}

// Flattens top-down and left to right, the same order as Fixture::expected.
std::vector<std::uint32_t> PixelsOf(const Picture& p)
{
    std::vector<std::uint32_t> out;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            out.push_back(p.pixel(x, y));
    return out;
}

// Gives each pixel a deterministic colour from x, y and x ^ y, masked to 24 bits, so neighbouring
// pixels differ and a swapped row or column shows.
Picture Pattern(int width, int height, int bits)
{
    Picture p(width, height, bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.setPixel(x, y, (x * 0x35 + y * 0x1F00 + (x ^ y) * 0x070000) & 0xFFFFFF);
    return p;
}

struct Fixture {
    const char* name;
    BmpSpec spec;
    int expectedBits;
    std::vector<std::uint32_t> expected;  // top-down, left to right
};

}  // namespace

TEST(BitmapFile, ReadsEveryPixelFormatAndRowOrder)
{
    // In the 1-bit fixture the first file row is the bottom one: 0xA0 gives bits 1, 0, 1 as B, A,
    // B and 0x5F gives 0, 1, 0 as A, B, A, and the bits past width 3 are ignored.
    const std::uint32_t A = 0x102030, B = 0xA0B0C0, C = 0x445566;
    // In the 4-bit fixture the nibbles 1, 2, 0, 15 give B, C, A and 0, because 15 lies past the
    // three used entries; in 5-5-5, 0x7C00 is full red and 0x4210 holds 16 in each channel, read
    // as 0x84.
    const std::vector<Fixture> fixtures = {
        {"1 bit, padding bits ignored",
         {.width = 3, .height = 2, .bitCount = 1, .palette = {A, B}, .rows = {{0xA0}, {0x5F}}},
         24,
         {A, B, A, B, A, B}},
        {"4 bit, short palette, index past it is black",
         {.width = 4, .height = 1, .bitCount = 4, .palette = {A, B, C}, .coloursUsed = 3, .rows = {{0x12, 0x0F}}},
         24,
         {B, C, A, 0}},
        {"8 bit, palette cut short by the pixel offset",
         {.width = 2, .height = 2, .bitCount = 8, .palette = {A, B}, .rows = {{1, 0}, {0, 1}}},
         24,
         {A, B, B, A}},
        {"16 bit 5-5-5",
         {.width = 4, .height = 1, .bitCount = 16, .rows = {{0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0x10, 0x42}}},
         24,
         {0xFF0000, 0x00FF00, 0x0000FF, 0x848484}},
        {"16 bit 5-6-5 bit fields",
         {.width = 1,
          .height = 1,
          .bitCount = 16,
          .compression = 3,
          .masks = {0xF800, 0x07E0, 0x001F},
          .rows = {{0xE0, 0x07}}},
         24,
         {0x00FF00}},
        {"24 bit top-down", {.width = 1, .height = -2, .rows = {{1, 2, 3}, {4, 5, 6}}}, 24, {0x030201, 0x060504}},
        {"24 bit bottom-up", {.width = 1, .height = 2, .rows = {{1, 2, 3}, {4, 5, 6}}}, 24, {0x060504, 0x030201}},
        {"32 bit, alpha byte dropped",
         {.width = 2, .height = 1, .bitCount = 32, .rows = {{1, 2, 3, 0xFF, 4, 5, 6, 0x80}}},
         32,
         {0x030201, 0x060504}},
        {"32 bit bit fields after a 40-byte header",
         {.width = 1,
          .height = -1,
          .bitCount = 32,
          .compression = 3,
          .masks = {0xFF0000, 0xFF00, 0xFF},
          .rows = {{1, 2, 3, 9}}},
         32,
         {0x030201}},
        {"32 bit bit fields in a V5 header, red in the low byte",
         {.headerSize = 124,
          .width = 1,
          .height = 1,
          .bitCount = 32,
          .compression = 3,
          .masks = {0xFF, 0xFF00, 0xFF0000},
          .rows = {{0x11, 0x22, 0x33, 0}}},
         32,
         {0x112233}},
        {"32 bit bit fields in a V4 header, 10 bits a channel",
         {.headerSize = 108,
          .width = 1,
          .height = 1,
          .bitCount = 32,
          .compression = 3,
          .masks = {0x3FF00000, 0x000FFC00, 0x000003FF},
          .rows = {{0x01, 0x00, 0xF8, 0x3F}}},
         32,
         {0xFF8000}},
    };
    // In the V4 fixture the word 0x3FF80001 holds red 1023, green 512 and blue 1 out of 1023, read
    // as 0xFF, 0x80 and 0x00.
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        const auto picture = ReadBitmap(Build(f.spec));
        ASSERT_TRUE(picture.has_value()) << picture.error().message;
        EXPECT_EQ(picture->width(), f.spec.width);
        EXPECT_EQ(picture->height(), std::abs(f.spec.height));
        // Palette, 16-bit and 24-bit files come out as 24-bit pictures; 32-bit files stay 32-bit.
        EXPECT_EQ(picture->bitsPerPixel(), f.expectedBits);
        EXPECT_EQ(PixelsOf(*picture), f.expected);
        // The row-by-row decoder with a default fit must produce the same pixels, which keeps both
        // decoders in step.
        const auto streamed = DecodeBitmap(Build(f.spec), PictureFit{});
        ASSERT_TRUE(streamed.has_value()) << streamed.error().message;
        EXPECT_EQ(PixelsOf(streamed->picture), f.expected);
    }
}

TEST(BitmapFile, DamagedFilesGiveErrorsThatNameTheProblem)
{
    // A 2 x 2 24-bit file with 6-byte rows padded to 8 is 14 + 40 + 16 = 70 bytes long, with
    // pixels from byte 54, so cut(60) ends inside the pixel data.
    const BmpSpec base{.width = 2, .height = 2, .rows = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 1, 2, 3}}};
    const Bytes good = Build(base);
    ASSERT_TRUE(ReadBitmap(good).has_value());
    // A minimal 8-bit file with a two-entry palette, varied below to provoke palette errors.
    BmpSpec eightBit{.width = 1, .height = 1, .bitCount = 8, .palette = {0, 0}, .rows = {{0}}};

    struct Case {
        const char* name;
        Bytes bytes;
        const char* message;
    };
    // cut keeps the first n bytes of the good file, patched overwrites a 2- or 4-byte field in a
    // copy, and withSpec edits a copy of a spec before building it.
    auto cut = [&](std::size_t n) { return Bytes(good.begin(), good.begin() + n); };
    auto patched = [](Bytes b, std::size_t at, std::uint32_t v, int width = 4) {
        if (width == 2)
            Put16(b, at, static_cast<std::uint16_t>(v));
        else
            Put32(b, at, v);
        return b;
    };
    auto withSpec = [](BmpSpec s, auto change) {
        change(s);
        return Build(s);
    };
    // Patched offsets follow the header layout: 0 signature, 10 pixel offset, 14 header size, 18
    // width, 22 height, 28 bit count, 30 compression. 20000 x 20000 stays under the 30000 cap on
    // each side yet is refused as too large, and 30000 x 2000 passes the caps but the file lacks
    // its pixel data.
    const std::vector<Case> cases = {
        {"empty", {}, "file header"},
        {"cut in the file header", cut(10), "file header"},
        {"cut before the info header", cut(16), "info header"},
        {"cut in the info header", cut(30), "info header"},
        {"cut in the pixel data", cut(60), "pixel data"},
        {"no signature", patched(good, 0, 0x4D41, 2), "signature"},
        {"old 12-byte header", patched(good, 14, 12), "12-byte"},
        {"unknown header size", patched(good, 14, 99), "header size"},
        {"huge width", patched(good, 18, 40000), "30000"},
        {"huge top-down height", patched(good, 22, static_cast<std::uint32_t>(-40000)), "30000"},
        {"too many pixels", patched(patched(good, 18, 20000), 22, 20000), "too large"},
        {"negative width", patched(good, 18, 0xFFFFFFFF), "negative width"},
        {"smallest height", patched(good, 22, 0x80000000), "height"},
        {"large picture, small file", patched(patched(good, 18, 30000), 22, 2000), "pixel data"},
        {"7 bits per pixel", patched(good, 28, 7, 2), "bits per pixel"},
        {"run-length", patched(good, 30, 1), "run-length"},
        {"embedded JPEG", patched(good, 30, 4), "compression 4"},
        {"bit fields at 24 bits", patched(good, 30, 3), "colour masks"},
        {"offset beyond file", patched(good, 10, 1000), "beyond the end"},
        {"offset into headers", patched(good, 10, 20), "into the headers"},
        {"offset far beyond file", patched(good, 10, 0xFFFFFFFF), "beyond the end"},
        {"palette too large", withSpec(eightBit, [](BmpSpec& s) { s.coloursUsed = 300; }), "palette"},
        {"1-bit palette of 3",
         withSpec(eightBit,
                  [](BmpSpec& s) {
                      s.bitCount = 1;
                      s.coloursUsed = 3;
                  }),
         "palette"},
        {"no room for a palette", withSpec(eightBit, [](BmpSpec& s) { s.palette.clear(); }), "palette"},
        {"mask with a gap",
         withSpec({.width = 1,
                   .height = 1,
                   .bitCount = 32,
                   .compression = 3,
                   .masks = {0xF0F00000, 0xFF00, 0xFF},
                   .rows = {{0, 0, 0, 0}}},
                  [](BmpSpec&) {}),
         "red colour mask"},
        {"cut in the masks",
         withSpec({.width = 1, .height = 1, .bitCount = 32, .compression = 3, .masks = {0xFF0000}}, [](BmpSpec&) {}),
         "masks"},
    };
    // Each message only has to contain the quoted fragment.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = ReadBitmap(c.bytes);
        ASSERT_FALSE(result.has_value());
        EXPECT_NE(result.error().message.find(c.message), std::string::npos) << result.error().message;
    }
    // The kind tells the player a cut-off file from an unsupported one.
    const std::pair<Bytes, Problem::Kind> kinds[] = {
        {cut(10), Problem::Kind::Incomplete},
        {cut(60), Problem::Kind::Incomplete},
        {patched(good, 10, 1000), Problem::Kind::Incomplete},
        {patched(good, 14, 12), Problem::Kind::Unsupported},
        {patched(good, 28, 7, 2), Problem::Kind::Unsupported},
        {patched(good, 30, 4), Problem::Kind::Unsupported},
        {patched(good, 0, 0x4D41, 2), Problem::Kind::InvalidInput},
    };
    for (const auto& [bytes, kind] : kinds)
        EXPECT_EQ(ReadBitmap(bytes).error().kind, kind) << ReadBitmap(bytes).error().message;
}

TEST(BitmapFile, NoTruncationOrCorruptedHeaderCrashes)
{
    // A 5 x 3 4-bit file with 3-byte rows padded to 4 is 14 + 40 + 12 + 12 = 78 bytes long.
    const Bytes good = Build({.width = 5,
                              .height = 3,
                              .bitCount = 4,
                              .palette = {1, 2, 3},
                              .rows = {{0x12, 0x34, 0x50}, {0x01, 0x23, 0x40}, {0, 0, 0}}});
    // Every shorter prefix, down to no bytes at all, must be refused.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(ReadBitmap(std::span(good.data(), n)).has_value()) << n;
    // The fixed seed makes the 3000 variants the same on every run; each overwrites three bytes in
    // 2..61, so the 'BM' signature stays and the damage hits header and palette bytes.
    std::mt19937 random(7);
    for (int i = 0; i < 3000; ++i) {
        Bytes bytes = good;
        for (int k = 0; k < 3; ++k)
            bytes[2 + random() % 60] = static_cast<std::uint8_t>(random());
        std::ignore = ReadBitmap(bytes);  // any answer but a crash will do
    }
}

TEST(BitmapFile, WriterProducesTheStandardLayoutByteForByte)
{
    // The expected bytes hold file size 62, pixel offset 54, header size 40, width 1, height 2,
    // one plane, 24 bits and image size 8 at byte 34, with every other field zero.
    Picture p(1, 2, 24);
    p.setPixel(0, 0, 0x112233);
    p.setPixel(0, 1, 0x445566);
    const Bytes expected = {
        'B',  'M',  62,   0, 0,    0,    0,    0, 0, 0, 54, 0, 0, 0,                     // file header
        40,   0,    0,    0, 1,    0,    0,    0, 2, 0, 0,  0, 1, 0, 24, 0, 0, 0, 0, 0,  // info header
        8,    0,    0,    0, 0,    0,    0,    0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0,
        0x66, 0x55, 0x44, 0, 0x33, 0x22, 0x11, 0,  // bottom row first, padded
    };
    EXPECT_EQ(WriteBitmap(p, 24), expected);

    // A 32-bit pixel takes the 4 bytes a padded 24-bit one-pixel row takes, so the pixel bytes
    // come out identical and only byte 28 differs.
    const Bytes wide = WriteBitmap(p, 32);
    ASSERT_EQ(wide.size(), 54u + 8u);
    EXPECT_EQ(wide[28], 32);
    EXPECT_EQ(Bytes(wide.begin() + 54, wide.end()), (Bytes{0x66, 0x55, 0x44, 0, 0x33, 0x22, 0x11, 0}));
}

TEST(BitmapFile, BothWritersRoundTripFromEitherPictureFormat)
{
    // Covers every pairing of picture depth and file depth, with widths whose 24-bit rows need 1,
    // 1 and 2 padding bytes.
    for (int sourceBits : {24, 32})
        for (int fileBits : {24, 32})
            for (auto [w, h] : {std::pair{1, 1}, {5, 3}, {6, 7}}) {
                SCOPED_TRACE(testing::Message() << sourceBits << "->" << fileBits << " " << w << "x" << h);
                const Picture source = Pattern(w, h, sourceBits);
                const Bytes file = WriteBitmap(source, fileBits);
                // The file size at byte 2 and the image size at byte 34 are copied straight from
                // the bytes; the image size must cover everything after the 54 header bytes.
                std::uint32_t fileSize, imageSize;
                std::memcpy(&fileSize, &file[2], 4);
                std::memcpy(&imageSize, &file[34], 4);
                EXPECT_EQ(fileSize, file.size());
                EXPECT_EQ(imageSize, file.size() - 54);
                auto back = ReadBitmap(file);
                ASSERT_TRUE(back.has_value()) << back.error().message;
                // The picture read back takes the file's depth, not the source picture's.
                EXPECT_EQ(back->bitsPerPixel(), fileBits);
                EXPECT_EQ(PixelsOf(*back), PixelsOf(source));
            }
}

TEST(BitmapFile, FileWriteReplacesTheTargetAndFailuresAreReported)
{
    // The process id in the name gives each process its own folder.
    const auto folder = std::filesystem::temp_directory_path() / ("bitmapfile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "bild.bmp").string();
    {
        // The target exists beforehand, with contents that are not a bitmap, so the write has to
        // replace it.
        std::ofstream(path) << "old contents that are longer than nothing";
    }

    const Picture source = Pattern(3, 2, 24);
    ASSERT_TRUE(WriteBitmapFile(path, source).has_value());
    auto back = ReadBitmapFile(path);
    ASSERT_TRUE(back.has_value()) << back.error().message;
    EXPECT_EQ(PixelsOf(*back), PixelsOf(source));
    // Exactly one entry remains, so the write leaves no other file in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);

    // Writing into a folder that does not exist fails, and a failed read names the file in its
    // message.
    EXPECT_FALSE(WriteBitmapFile((folder / "missing" / "x.bmp").string(), source).has_value());
    const auto missing = ReadBitmapFile((folder / "none.bmp").string());
    ASSERT_FALSE(missing.has_value());
    EXPECT_NE(missing.error().message.find("none.bmp"), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST(BitmapFile, RunLengthPicturesDecodeRunsLiteralsMovesAndRowEnds)
{
    const std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    // k, r, g and b are the four palette entries. In RLE4 a run alternates its two nibbles, so 3
    // 0x12 gives r g r, and the literal 0 3 takes the nibbles 2, 1, 3 from 0x21 0x30, giving g r
    // b.
    const std::uint32_t k = 0, r = 0xFF0000, g = 0x00FF00, b = 0x0000FF;
    // RLE8 starts at the bottom row: a run of 3 of index 1 paints red, and 0 0 ends the row with
    // its fourth pixel left at 0. The literal 0 4 copies 2, 3, 2, 3, then 0 2 2 0 moves 2 right
    // and 0 up, a run of 2 of index 3 paints blue, and 0 1 ends the picture, giving k k b b, g b g
    // b, r r r k top-down.
    const Fixture fixtures[] = {
        {"RLE8",
         {.width = 4, .height = 3, .bitCount = 8, .compression = 1, .palette = palette, .rows = {{3, 1, 0, 0, 0, 4, 2,
                                                                                                  3, 2, 3, 0, 0, 0, 2,
                                                                                                  2, 0, 2, 3, 0, 1}}},
         24,
         {k, k, b, b, g, b, g, b, r, r, r, k}},
        {"RLE4",
         {.width = 3,
          .height = 2,
          .bitCount = 4,
          .compression = 2,
          .palette = palette,
          .rows = {{3, 0x12, 0, 0, 0, 3, 0x21, 0x30, 0, 1}}},
         24,
         {g, r, b, r, g, r}},
        // No end mark after the last row: the picture is whole.
        {"RLE8 without its end mark",
         {.width = 2, .height = 2, .bitCount = 8, .compression = 1, .palette = palette, .rows = {{2, 3, 0, 0, 2, 1}}},
         24,
         {r, r, b, b}},
    };
    // As with uncompressed files, the whole and the row-by-row decoder must agree.
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        const auto picture = ReadBitmap(Build(f.spec));
        ASSERT_TRUE(picture.has_value()) << picture.error().message;
        EXPECT_EQ(PixelsOf(*picture), f.expected);
        const auto streamed = DecodeBitmap(Build(f.spec), PictureFit{});
        ASSERT_TRUE(streamed.has_value()) << streamed.error().message;
        EXPECT_EQ(PixelsOf(streamed->picture), f.expected);
    }
}

TEST(BitmapFile, RunLengthDataThatLeavesThePictureOrEndsEarlyIsRefused)
{
    const std::vector<std::uint32_t> palette = {0, 0xFFFFFF};
    // Wraps one run-length stream as a 4-pixel-wide 8-bit file, two rows high unless a height is
    // given; Build pads the stream to a multiple of 4 bytes.
    auto rle8 = [&](Bytes data, std::int32_t height = 2) {
        return Build(
            {.width = 4, .height = height, .bitCount = 8, .compression = 1, .palette = palette, .rows = {data}});
    };
    // An empty stream adds no bytes, so this length equals the pixel offset, and the expected
    // offsets below count from it.
    const std::int64_t data = static_cast<std::int64_t>(rle8({}).size());  // where the runs begin
    constexpr auto kDamaged = Problem::Kind::InvalidInput, kCut = Problem::Kind::Incomplete;
    const struct {
        const char* name;
        Bytes bytes;
        Problem::Kind kind;
        std::int64_t offset;  // of the damaged run in the file, -1 when none is named
    } cases[] = {
        {"run past the row end", rle8({5, 1}), kDamaged, data},
        {"second run past the row end", rle8({3, 1, 2, 1}), kDamaged, data + 2},
        {"literal past the row end", rle8({0, 5, 1, 1, 1, 1, 1, 0}), kDamaged, data},
        {"run above the top row", rle8({0, 0, 0, 0, 1, 1}), kDamaged, data + 4},
        {"move past the right edge", rle8({0, 2, 5, 0}), kDamaged, data},
        {"move above the picture", rle8({0, 2, 0, 3}), kDamaged, data},
        {"top-down", rle8({1, 1}, -2), kDamaged, -1},
        {"ends inside a literal", rle8({0, 4, 1}), kCut, -1},
        {"ends inside a move", rle8({0, 2, 1}), kCut, -1},
        {"ends in the first row", rle8({2, 1}), kCut, -1},
        {"ends before the last row", rle8({4, 1, 0, 0}), kCut, -1},
    };
    // For example, in a 4-wide row a run of 3 followed by a run of 2 would end at x = 5, so the
    // error names the second run at data + 2; two row ends in a two-row picture leave the top, so
    // the run after them, at data + 4, is refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = ReadBitmap(c.bytes);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().kind, c.kind) << result.error().message;
        EXPECT_EQ(result.error().offset, c.offset) << result.error().message;
        // The row-by-row decoder must refuse the same data with the identical message and kind.
        const auto streamed = DecodeBitmap(c.bytes, PictureFit{});
        ASSERT_FALSE(streamed.has_value());
        EXPECT_EQ(streamed.error().message, result.error().message);
        EXPECT_EQ(streamed.error().kind, c.kind);
    }
}

TEST(BitmapFile, RowByRowDecodingShrinksLikeTheWholePicture)
{
    // Rows come in file order, so a bottom-up file is shrunk upside down and
    // turned afterwards; the box filter must not notice.
    const Picture pattern = Pattern(37, 23, 24);
    // Patching the height at byte 22 to -23 makes the same rows read top-down, so this file holds
    // the pattern upside down and is compared with its own whole decoding.
    Bytes topDown = WriteBitmap(pattern, 24);
    Put32(topDown, 22, static_cast<std::uint32_t>(-23));
    // The moves of 4 right and 3 up, and later 11 up, jump over rows, so several of the 21 rows
    // get no run and keep index 0.
    Bytes runLength = Build({.width = 30,
                             .height = 21,
                             .bitCount = 8,
                             .compression = 1,
                             .palette = {0x203040, 0xFF0000, 0x00FF00, 0x0000FF},
                             .rows = {{9, 1, 0, 2, 4, 3, 3, 2, 0, 0, 30, 3, 0, 0, 0, 2, 0, 11, 5, 1, 0, 1}}});
    const std::pair<const char*, Bytes> files[] = {
        {"bottom-up", WriteBitmap(pattern, 24)},
        {"top-down", topDown},
        {"32 bits", WriteBitmap(pattern, 32)},
        {"run-length with moves and untouched rows", runLength},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const auto whole = ReadBitmap(bytes);
        ASSERT_TRUE(whole.has_value()) << whole.error().message;
        // The shrunk result must match, pixel for pixel, BoxScaleReference applied to the whole
        // picture at the size FitInside picks for 10 x 10.
        const auto shrunk = DecodeBitmap(bytes, PictureFit{10, 10});
        ASSERT_TRUE(shrunk.has_value()) << shrunk.error().message;
        EXPECT_EQ(shrunk->original, (PictureSize{whole->width(), whole->height()}));
        const PictureSize size{shrunk->picture.width(), shrunk->picture.height()};
        EXPECT_EQ(size, FitInside(shrunk->original, {10, 10}));
        EXPECT_EQ(shrunk->picture, BoxScaleReference(*whole, size.width, size.height));
    }
}

TEST(BitmapFile, AHugeRunLengthPictureWithLittleDataIsShrunkNotRefused)
{
    // 30000 x 20000 pixels from a few bytes: beyond what a whole picture may
    // hold, but row by row it is mostly rows no run reaches.
    const Bytes bytes = Build({.width = 30000,
                               .height = 20000,
                               .bitCount = 8,
                               .compression = 1,
                               .palette = {0x336699, 0xFFFFFF},
                               .rows = {{255, 1, 0, 2, 0, 200, 100, 1, 0, 0, 0, 1}}});
    // ReadBitmap refuses it with TooLargeToHold, not with a damage kind.
    const auto whole = ReadBitmap(bytes);
    ASSERT_FALSE(whole.has_value());
    EXPECT_EQ(whole.error().kind, Problem::Kind::TooLargeToHold);
    // 30000 x 20000 fits into 1600 x 1200 as 1600 wide and 20000 * 1600 / 30000 = 1066.67 rows,
    // rounded to 1067.
    const auto shrunk = DecodeBitmap(bytes, PictureFit{1600, 1200});
    ASSERT_TRUE(shrunk.has_value()) << shrunk.error().message;
    EXPECT_EQ(shrunk->original, (PictureSize{30000, 20000}));
    EXPECT_EQ(shrunk->picture.width(), 1600);
    EXPECT_EQ(shrunk->picture.height(), 1067);
    // The stream paints 255 white pixels at the bottom left, moves 200 rows up, paints 100 more
    // and ends, so the top row keeps palette entry 0, which is 0x336699.
    EXPECT_EQ(shrunk->picture.pixel(800, 0), 0x336699u);
    EXPECT_NE(shrunk->picture.pixel(0, 1066), 0x336699u);  // the first run, bottom left
}
