/*
 * Tests JpegCoefficientStore, which is installed into a libjpeg decompressor before decoding
 * starts. Scaled decodes at 1/2, 1/4 and 1/8 must give the same pixels as libjpeg alone, for whole
 * files and progressive files cut short, with the store keeping blocks whole or only in part. In
 * part mode its byte count must stay under a share of libjpeg's full block arrays. The
 * CoefficientBits helpers (nonzero masks, expanding them, and packing or unpacking chosen
 * positions) must agree with their plain forms.
 */
#include "platform/JpegCoefficientStore.h"
#include "platform/CoefficientBits.h"

#include "support/TestJpeg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace tesselino;
using namespace tesselino::testing;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A progressive file with grain everywhere, so every scan, refinements
// included, carries bits. Channels: 1 grey, 3 colour (4:4:4 or 4:2:0).
Bytes ProgressiveFile(int width, int height, int channels, bool subsampled)
{
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * channels);
    // The fixed seed makes equal arguments give the same file on every call.
    std::mt19937 random(11);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                pixels[(std::size_t(y) * width + x) * channels + c] =
                    static_cast<std::uint8_t>((x * (c + 1) * 3 + y * 2) / 5 + random() % 40);
    TestJpegLayout layout;
    layout.space = channels == 1 ? JCS_GRAYSCALE : JCS_RGB;
    layout.components = channels;
    layout.progressive = true;
    // Subsampling is set only for colour files, never for grey.
    if (channels == 3)
        layout.subsampled = subsampled;
    return EncodeTestJpeg(width, height, layout,
                          [&](int y) { return pixels.data() + std::size_t(y) * width * channels; });
}

// The pixels libjpeg makes at 1/denominator, with its own block arrays or
// with the store. Files cut short only warn.
Bytes DecodeScaled(const Bytes& file, unsigned denominator, JpegCoefficientStore* store)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    // Warnings, such as those for a truncated file, are dropped, so a cut file decodes what it has
    // and prints nothing.
    errors.emit_message = [](j_common_ptr, int) {};
    jpeg_create_decompress(&info);
    // libjpeg reads straight from file's buffer, which must live until the decode ends.
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    info.scale_num = 1;
    info.scale_denom = denominator;
    // Turned off for both decodes, so the store's pixels are compared with libjpeg's plain
    // reconstruction from the coefficients read.
    info.do_block_smoothing = FALSE;
    // Installed after the header is read and the scale is set, and before jpeg_start_decompress.
    if (store)
        store->install(info);
    jpeg_start_decompress(&info);
    const std::size_t stride = std::size_t(info.output_width) * info.output_components;
    Bytes pixels(stride * info.output_height);
    // One scanline per call into its place in pixels, until output_scanline reaches the height.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return pixels;
}

}  // namespace

TEST(JpegCoefficientStore, GivesLibjpegsOwnPixelsAtEveryScaleKeptWholeOrInPart)
{
    struct Case {
        int width, height, channels;
        bool subsampled;
    };
    // Odd sizes leave partial blocks and MCUs at the right and bottom.
    const Case cases[] = {{203, 157, 3, false}, {203, 157, 3, true}, {130, 97, 1, false}, {64, 48, 3, true}};
    for (const Case& c : cases) {
        const Bytes file = ProgressiveFile(c.width, c.height, c.channels, c.subsampled);
        // Whole, cut inside the refinement scans, and cut inside the first ones.
        for (std::size_t length : {file.size(), file.size() * 3 / 4, file.size() / 3}) {
            const Bytes part(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
            for (unsigned denominator : {2u, 4u, 8u}) {
                const Bytes expected = DecodeScaled(part, denominator, nullptr);
                // 0 forces the store to keep blocks in part; kWholeBlocksUpTo lets it keep them
                // whole, and whole() is checked to match the choice.
                for (std::size_t wholeUpTo : {std::size_t{0}, JpegCoefficientStore::kWholeBlocksUpTo}) {
                    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", " +
                                 std::to_string(c.channels) + (c.subsampled ? " 4:2:0" : "") + ", " +
                                 std::to_string(length) + " of " + std::to_string(file.size()) + " bytes, 1/" +
                                 std::to_string(denominator) + (wholeUpTo ? ", whole" : ", in part"));
                    JpegCoefficientStore store(wholeUpTo);
                    EXPECT_EQ(DecodeScaled(part, denominator, &store), expected);
                    EXPECT_EQ(store.whole(), wholeUpTo > 0);
                }
            }
        }
    }
}

TEST(JpegCoefficientStore, KeepsFarLessThanLibjpegWhenItKeepsOnlyWhatTheTransformReads)
{
    const Bytes file = ProgressiveFile(640, 480, 3, false);
    // libjpeg's full arrays for a 640 x 480 file at 4:4:4: 3 components, each 80 x 60 blocks of
    // JBLOCK size.
    const std::size_t libjpegBytes = std::size_t{3} * (640 / 8) * (480 / 8) * sizeof(JBLOCK);
    for (const auto& [denominator, atMost] : {std::pair{4u, 0.5}, std::pair{8u, 0.1}}) {
        JpegCoefficientStore store(0);
        DecodeScaled(file, denominator, &store);
        // Besides the share, one row of blocks for each of the three components is allowed as
        // slack.
        EXPECT_LE(double(store.bytes()), atMost * libjpegBytes + 3 * 640 / 8 * sizeof(JBLOCK)) << denominator;
    }
}

TEST(CoefficientBits, MasksAndBlocksAgreeWithThePlainForms)
{
    std::mt19937 random(5);
    // An all-zero block gives an empty mask; an all -1 block sets every bit.
    std::vector<std::vector<std::int16_t>> blocks = {std::vector<std::int16_t>(64, 0),
                                                     std::vector<std::int16_t>(64, -1)};
    for (int p : {0, 7, 8, 31, 32, 63}) {
        blocks.emplace_back(64, 0);
        // Single nonzero values at word-edge positions, alternately 1 and -32768, the most
        // negative int16.
        blocks.back()[p] = p % 2 ? -32768 : 1;
    }
    for (int i = 0; i < 20; ++i) {
        blocks.emplace_back(64);
        for (auto& v : blocks.back())
            v = random() % 3 ? 0 : static_cast<std::int16_t>(random());
    }
    for (const auto& block : blocks) {
        const std::uint64_t mask = NonzeroMaskPlain(block.data());
        EXPECT_EQ(NonzeroMask(block.data()), mask);
        // Both outputs start filled with 9, so positions that expanding leaves untouched are
        // compared too.
        std::vector<std::int16_t> expanded(64, 9), plain(64, 9);
        ExpandMask(mask, expanded.data());
        ExpandMaskPlain(mask, plain.data());
        EXPECT_EQ(expanded, plain);
        // Expanding the mask and taking the mask again must give the same bits back.
        EXPECT_EQ(NonzeroMaskPlain(plain.data()), mask);
    }
}

namespace {

// The unrolled copies of one position set against the plain ones, both ways.
template <std::uint64_t Positions>
void ExpectPackingAsPlain(const std::vector<std::int16_t>& block)
{
    SCOPED_TRACE(Positions);
    // The packed data starts at index 1 in 66 entries of 7, so writes just before or after it are
    // part of the comparison.
    std::vector<std::int16_t> packed(66, 7), plainPacked(66, 7);
    PackPositions<Positions>(block.data(), packed.data() + 1);
    PackPositionsPlain(Positions, block.data(), plainPacked.data() + 1);
    EXPECT_EQ(packed, plainPacked);
    std::vector<std::int16_t> unpacked(64, 9), plainUnpacked(64, 9);
    UnpackPositions<Positions>(packed.data() + 1, unpacked.data());
    UnpackPositionsPlain(Positions, packed.data() + 1, plainUnpacked.data());
    EXPECT_EQ(unpacked, plainUnpacked);
    for (int p = 0; p < 64; ++p)
        EXPECT_EQ(unpacked[p], Positions >> p & 1 ? block[p] : 9) << p;
}

}  // namespace

TEST(CoefficientBits, UnrolledPackingAgreesWithThePlainForm)
{
    std::vector<std::int16_t> block(64);
    // A different value at each position, so a value unpacked to the wrong place is caught.
    for (int p = 0; p < 64; ++p)
        block[p] = static_cast<std::int16_t>(p * 1031 - 30000);
    // A single low bit, every bit, a mixed set, and only the top bit.
    ExpectPackingAsPlain<1>(block);
    ExpectPackingAsPlain<~std::uint64_t{0}>(block);
    ExpectPackingAsPlain<0xAB00AB00AB00ABAAu>(block);  // 1/4 without the DC
    ExpectPackingAsPlain<std::uint64_t{1} << 63>(block);
}
