/*
 * Tests the relief shading at three levels. The first is ReliefFactor and ScaleColour on small
 * hand-built masks with worked values. The second is the ReliefShader factor table and
 * LaneCornerCounter against direct sums. The third is the whole fast shader against
 * ApplyReliefReference, bit for bit, on random masks, odd intensities, clamped depths and
 * mismatched sizes. In a mask a white pixel is outside and any other pixel is inside.
 * GridFromPicture turns the mask into the grid that ReliefFactor reads with 1-based coordinates.
 */
#include <gtest/gtest.h>

#include <random>

#include "game/engine/LaneCornerCounter.h"
#include "game/engine/ReliefReference.h"
#include "game/engine/ReliefShader.h"

namespace tesselino {
namespace {

// The mask colour for outside; RandomMask's grey 0x808080 is another colour and does not count as
// outside.
constexpr std::uint32_t kWhite = 0xFFFFFF;

// A mask of the given size, inside everywhere except the listed outside pixels.
Picture MaskWith(int w, int h, std::initializer_list<std::pair<int, int>> outside)
{
    Picture mask(w, h, 32);
    for (const auto& [x, y] : outside)
        mask.setPixel(x, y, kWhite);
    return mask;
}

Picture Solid(int w, int h, std::uint32_t colour, int bitsPerPixel = 32)
{
    Picture p(w, h, bitsPerPixel);
    p.fill(colour);
    return p;
}

void ExpectSamePixels(const Picture& fast, const Picture& reference, const std::string& what)
{
    ASSERT_EQ(fast.width(), reference.width()) << what;
    ASSERT_EQ(fast.height(), reference.height()) << what;
    ASSERT_EQ(fast.bitsPerPixel(), 32) << what;
    for (int y = 0; y < fast.height(); ++y)
        for (int x = 0; x < fast.width(); ++x)
            ASSERT_EQ(fast.pixel(x, y), reference.pixel(x, y)) << what << " at " << x << "," << y;
}

TEST(ReliefFactor, RightNeighbourColumnOutsideWithDepthTwo)
{
    // Columns 3 and up are outside; pixel (2, 2) (1-based (3, 3)) lies next to them.
    Picture mask(6, 6, 32);
    for (int y = 0; y < 6; ++y)
        for (int x = 3; x < 6; ++x)
            mask.setPixel(x, y, kWhite);
    const PixelGrid grid = GridFromPicture(mask);
    // The outside column lies at offsets k = 1..2 right and j = 1..2 down, weighted depth + 1 -
    // max(k, j) = 2 + 1 + 1 + 1 = 5, so the factor is 1 - 5 * 0.02.
    const double f = ReliefFactor(grid, 3, 3, 2, 0.02);
    EXPECT_NEAR(f, 0.9, 1e-12);
    EXPECT_EQ(ScaleColour(200, f), 180u);
    // Two columns away only the larger square reaches the column.
    EXPECT_NEAR(ReliefFactor(grid, 2, 3, 2, 0.02), 0.96, 1e-12);
}

TEST(ReliefFactor, SingleDiagonalPixelWithDepthOne)
{
    // The outside pixel is 0-based (2, 2), one step down-right of the queried pixel at 1-based (2,
    // 2), with weight 1 + 1 - 1 = 1, so the factor is 1 - 0.05.
    const PixelGrid grid = GridFromPicture(MaskWith(4, 4, {{2, 2}}));
    const double f = ReliefFactor(grid, 2, 2, 1, 0.05);
    EXPECT_NEAR(f, 0.95, 1e-12);
    EXPECT_EQ(ScaleColour(0x646464, f), 0x5F5F5Fu);  // 100 -> 95
}

TEST(ReliefFactor, TopLeftCornerSaturates)
{
    // Inside is x, y >= 10 (0-based); the corner pixel sees only outside above-left.
    Picture mask(30, 30, 32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            if (x < 10 || y < 10)
                mask.setPixel(x, y, kWhite);
    const PixelGrid grid = GridFromPicture(mask);
    // All ten-by-ten offsets up-left are outside, and their weights 11 - max(k, j) sum to 385, so
    // the factor is 1 + 385 * 0.1 = 39.5. Outside pixels up-left lighten, down-right darken.
    const double f = ReliefFactor(grid, 11, 11, 10, 0.10);
    EXPECT_NEAR(f, 39.5, 1e-9);
    // Each channel is scaled and clamped on its own: 10 * 39.5 = 395 becomes 0xFF, and a zero
    // channel stays zero.
    EXPECT_EQ(ScaleColour(0x0A0B0C, f), 0xFFFFFFu);
    EXPECT_EQ(ScaleColour(0x000700, f), 0x00FF00u);
}

TEST(ReliefFactor, OutsidePixelsAndTheGridEdge)
{
    const PixelGrid grid = GridFromPicture(MaskWith(3, 3, {{1, 1}}));
    // Queries the outside pixel itself, whose factor is zero, so it turns black.
    EXPECT_EQ(ReliefFactor(grid, 2, 2, 3, 0.1), 0.0);
    // Beyond the grid counts as inside: no shading from the edges.
    EXPECT_EQ(ReliefFactor(GridFromPicture(MaskWith(3, 3, {})), 3, 3, 10, 0.1), 1.0);
}

TEST(ScaleColour, RoundsHalvesToEvenAndClamps)
{
    EXPECT_EQ(ScaleColour(0x050301, 0.5), 0x020200u);  // 0.5 -> 0, 1.5 -> 2, 2.5 -> 2
    EXPECT_EQ(ScaleColour(0x808080, 2.5), 0xFFFFFFu);
    // A negative factor clamps every channel to zero.
    EXPECT_EQ(ScaleColour(0x808080, -1.0), 0u);
    EXPECT_EQ(ScaleColour(0xFF123456, 1.0), 0x123456u);  // the top byte is dropped
}

TEST(ReliefShader, FactorTableFollowsTheSequentialOperations)
{
    // ASSERT_EQ compares doubles exactly, so the table must be built by the same run of s
    // subtractions and then l additions of c. The counts 384 and 385 reach the largest weighted
    // sum at depth 10.
    for (double c : {0.01, 0.02, 0.03, 0.07, 0.1}) {
        const ReliefShader shader(10, c);
        for (int s : {0, 1, 5, 77, 384, 385})
            for (int l : {0, 1, 2, 100, 385}) {
                double f = 1.0;
                for (int i = 0; i < s; ++i)
                    f -= c;
                for (int i = 0; i < l; ++i)
                    f += c;
                ASSERT_EQ(shader.Factor(s, l), f) << c << " " << s << " " << l;
            }
    }
}

TEST(LaneCornerCounter, MatchesTheWeightedSquaresOnRandomFlags)
{
    std::mt19937 random(7);
    LaneCornerCounter lanes;
    for (int depth = 1; depth <= LaneCornerCounter::kMaxDepth; ++depth) {
        for (int trial = 0; trial < 6; ++trial) {
            // Repeat a size now and then: the counter keeps its padding.
            const int w = trial % 3 == 2 ? 17 : 1 + random() % 30;
            const int h = trial % 3 == 2 ? 9 : 1 + random() % 30;
            std::vector<std::uint8_t> flags(static_cast<std::size_t>(w) * h);
            for (auto& f : flags)
                f = random() % 3 == 0;
            // Only the w by h cells are written. The reference sum treats anything beyond w or h
            // as zero, so padding left over from an earlier call at the same size would show up as
            // wrong counts.
            std::int16_t* padded = lanes.Flags(w, h, depth);
            const int stride = lanes.stride();
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    padded[y * stride + x] = flags[y * w + x];
            // Count returns, for each cell, the weighted sum of flags down-right of it, laid out
            // with the same stride as Flags.
            const std::int16_t* counts = lanes.Count();

            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    int expected = 0;
                    for (int j = 1; j <= depth; ++j)
                        for (int k = 1; k <= depth; ++k)
                            if (x + k < w && y + j < h && flags[(y + j) * w + x + k])
                                expected += depth + 1 - std::max(k, j);
                    ASSERT_EQ(counts[y * stride + x], expected)
                        << depth << " " << w << "x" << h << " at " << x << "," << y;
                }
        }
    }
}

// Random masks: blobs of outside pixels, salt noise, and now and then a grey
// pixel (neither inside nor counted as outside).
Picture RandomMask(std::mt19937& random, int w, int h)
{
    // Both 32 and 24 bits per pixel are drawn, so the shader is exercised on either format of
    // mask.
    Picture mask(w, h, random() % 2 ? 32 : 24);
    const int blobs = random() % 6;
    for (int b = 0; b < blobs; ++b) {
        const int cx = random() % w, cy = random() % h, r = 1 + random() % 8;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                    mask.setPixel(x, y, kWhite);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // About 8% of pixels become white outside pixels and 1% grey.
            const unsigned roll = random() % 100;
            if (roll < 8)
                mask.setPixel(x, y, kWhite);
            else if (roll == 8)
                mask.setPixel(x, y, 0x808080);
        }
    return mask;
}

Picture RandomPicture(std::mt19937& random, int w, int h)
{
    Picture p(w, h, random() % 2 ? 32 : 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.setPixel(x, y, random() & 0xFFFFFF);
    return p;
}

TEST(ReliefShader, EqualsTheReferenceBitForBitOnRandomMasks)
{
    std::mt19937 random(20240601);
    for (int depth = 1; depth <= 10; ++depth)
        for (double c : {0.01, 0.02, 0.03, 0.05, 0.07, 0.1}) {
            ReliefShader shader(depth, c);
            for (int trial = 0; trial < 2; ++trial) {
                const int w = 1 + random() % 40;
                const int h = 1 + random() % 40;
                const Picture mask = RandomMask(random, w, h);
                const Picture picture = RandomPicture(random, w, h);
                // Covers depths 1 to 10 with six intensities and two random sizes each, 120
                // comparisons in all.
                ExpectSamePixels(shader.Apply(picture, mask), ApplyReliefReference(picture, mask, depth, c),
                                 "d=" + std::to_string(depth) + " c=" + std::to_string(c));
                // ExpectSamePixels fails with ASSERT, which only leaves the helper, so this check
                // ends the test at the first mismatch.
                if (HasFatalFailure())
                    return;
            }
        }
}

TEST(ReliefShader, EqualsTheReferenceForUnusualIntensities)
{
    std::mt19937 random(99);
    const Picture mask = RandomMask(random, 25, 17);
    const Picture picture = RandomPicture(random, 25, 17);
    const struct {
        int depth;
        double c;
    } cases[] = {{2, -0.05}, {4, 1.0}, {10, 0.29}};
    for (const auto& s : cases)
        ExpectSamePixels(ReliefShader(s.depth, s.c).Apply(picture, mask),
                         ApplyReliefReference(picture, mask, s.depth, s.c), "d=" + std::to_string(s.depth));
}

TEST(ReliefShader, DepthsOutsideOneToTenShadeAsTheNearestEnd)
{
    std::mt19937 random(99);
    const Picture mask = RandomMask(random, 25, 17);
    const Picture picture = RandomPicture(random, 25, 17);
    const struct {
        int asked, shaded;
    } cases[] = {{0, 1}, {-3, 1}, {11, 10}, {300, 10}};
    for (const auto& s : cases) {
        ReliefShader shader(s.asked, 0.04);
        EXPECT_EQ(shader.depth(), s.shaded);
        ExpectSamePixels(shader.Apply(picture, mask), ApplyReliefReference(picture, mask, s.shaded, 0.04),
                         "d=" + std::to_string(s.asked));
        ExpectSamePixels(ApplyRelief(picture, mask, s.asked, 0.04), ApplyReliefReference(picture, mask, s.shaded, 0.04),
                         "cached d=" + std::to_string(s.asked));
    }
}

TEST(ReliefShader, OutsideIsBlackAndAPlainInsideUnchanged)
{
    // A 24-bit input, while the result is expected at 32 bits.
    const Picture picture = Solid(8, 8, 0x102030, 24);
    const Picture shaded = ApplyRelief(picture, MaskWith(8, 8, {{0, 0}, {7, 7}}), 3, 0.05);
    EXPECT_EQ(shaded.bitsPerPixel(), 32);
    EXPECT_EQ(shaded.pixel(0, 0), 0u);
    EXPECT_EQ(shaded.pixel(7, 7), 0u);
    // (7, 7) is seven columns right and (0, 0) seven rows up, both beyond depth 3.
    EXPECT_EQ(shaded.pixel(0, 7), 0x102030u);  // nothing outside within reach
}

TEST(ReliefShader, MaskSmallerThanThePictureCountsAsInsideBeyondItsEdge)
{
    std::mt19937 random(5);
    const Picture mask = RandomMask(random, 10, 6);
    // The mask is 10 by 6 against a 14 by 9 picture, so the fast shader must treat the missing
    // mask area as the reference does.
    const Picture picture = RandomPicture(random, 14, 9);
    ExpectSamePixels(ApplyRelief(picture, mask, 4, 0.06), ApplyReliefReference(picture, mask, 4, 0.06), "sizes");
}

TEST(ReliefShader, EmptyPictureGivesAnEmptyPicture)
{
    EXPECT_TRUE(ApplyRelief(Picture(), Picture(), 2, 0.02).empty());
}

}  // namespace
}  // namespace tesselino
