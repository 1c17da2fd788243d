/*
 * Tests the raster operations on Picture and the Canvas wrapper against pixel-by-pixel models.
 * Fixed-seed random pictures, clips and positions drive copyBlock with three operations, and also
 * fillRect and fillRegion; each model walks every target pixel and applies the clip and the source
 * bounds by hand. Other tests cover copies that overlap within one picture, positions at the int
 * limits, nearest-pixel stretching and tiling with an offset. The rest check Canvas clip handling,
 * agreement between a path clip and Region::fromPath, and the COLORREF to RGB byte order.
 */
#include "platform/RasterOps.h"
#include "platform/Canvas.h"
#include "platform/Colour.h"
#include "platform/Path.h"
#include "platform/Region.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

using namespace tesselino;

namespace {

// Every pixel gets a random 24-bit colour, so any pixel that lands in the wrong place shows.
Picture randomPicture(std::mt19937& rng, int w, int h, int bpp)
{
    Picture p(w, h, bpp);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.setPixel(x, y, rng() & 0xFFFFFF);
    return p;
}

// A clip made of a few random rectangles, or none.
std::optional<Region> randomClip(std::mt19937& rng)
{
    // One case in four has no clip at all.
    if (rng() % 4 == 0)
        return std::nullopt;
    std::vector<Rect> rects;
    for (int i = 0, n = 1 + static_cast<int>(rng() % 3); i < n; ++i) {
        // Rectangles start at -3..8 across and -3..6 down, with sizes 0..7, so they may stick out
        // of the 9x7 target or be empty.
        const int x = static_cast<int>(rng() % 12) - 3;
        const int y = static_cast<int>(rng() % 10) - 3;
        rects.push_back(Rect::fromSize(x, y, static_cast<int>(rng() % 8), static_cast<int>(rng() % 8)));
    }
    return Region::fromRects(rects);
}

// A missing clip admits every pixel.
bool inClip(const std::optional<Region>& clip, int x, int y)
{
    return !clip || clip->contains(x, y);
}

}  // namespace

TEST(RasterOps, BlockCombineMatchesAPixelByPixelModel)
{
    std::mt19937 rng(5);
    for (int round = 0; round < 400; ++round) {
        const int dstBpp = rng() % 2 ? 24 : 32;
        const int srcBpp = rng() % 2 ? 24 : 32;
        // This picks one of the enum's first three values; the model treats one as Copy, one as
        // And and the remaining one as XOR.
        const RasterOp op = static_cast<RasterOp>(rng() % 3);
        Picture dst = randomPicture(rng, 9, 7, dstBpp);
        const Picture src = randomPicture(rng, 5, 6, srcBpp);
        const std::optional<Region> clip = randomClip(rng);
        // Target position, size and source position may be negative or run past either picture, so
        // clipping is exercised at every edge.
        const int x = static_cast<int>(rng() % 14) - 5, y = static_cast<int>(rng() % 12) - 5;
        const int w = static_cast<int>(rng() % 9), h = static_cast<int>(rng() % 9);
        const int sx = static_cast<int>(rng() % 9) - 3, sy = static_cast<int>(rng() % 9) - 3;

        Picture expected = dst;
        // The model visits pixels inside both the block and the target. The source pixel keeps the
        // same offset from (sx, sy), and pixels with no source or outside the clip keep their
        // colour.
        for (int ty = std::max(y, 0); ty < std::min(y + h, dst.height()); ++ty) {
            for (int tx = std::max(x, 0); tx < std::min(x + w, dst.width()); ++tx) {
                const int ux = tx - x + sx, uy = ty - y + sy;
                if (ux < 0 || uy < 0 || ux >= src.width() || uy >= src.height() || !inClip(clip, tx, ty))
                    continue;
                const std::uint32_t s = src.pixel(ux, uy), d = dst.pixel(tx, ty);
                expected.setPixel(tx, ty, op == RasterOp::Copy ? s : op == RasterOp::And ? (s & d) : (s ^ d));
            }
        }
        // The clip is passed as a pointer, null for none.
        copyBlock(dst, x, y, w, h, src, sx, sy, op, clip ? &*clip : nullptr);
        ASSERT_EQ(dst, expected) << "round " << round;
    }
}

TEST(RasterOps, CopyWithinOnePictureReadsTheOldPixels)
{
    std::mt19937 rng(6);
    // The shifts go in each direction plus none, and copying from a separate snapshot gives the
    // result that the overlapping copy must match.
    for (auto [dx, dy] : {std::pair{1, 1}, std::pair{-1, 2}, std::pair{2, -1}, std::pair{0, 0}}) {
        Picture p = randomPicture(rng, 8, 8, 24);
        const Picture before = p;
        Picture expected = p;
        copyBlock(expected, 1 + dx, 1 + dy, 5, 5, before, 1, 1);
        // Source and target are the same picture here.
        copyBlock(p, 1 + dx, 1 + dy, 5, 5, p, 1, 1);
        EXPECT_EQ(p, expected) << dx << "," << dy;
    }
}

TEST(RasterOps, FarOffPositionsDrawNothing)
{
    Picture dst(4, 4, 24);
    const Picture src(4, 4, 32);
    dst.fill(0x010203);
    const Picture before = dst;
    // Each pair puts the target or the source at the int limits, where x + 4 passes INT_MAX or the
    // block lies far outside. Both a copy and an XOR must leave the picture as it was.
    for (auto [x, sx] :
         {std::pair{INT_MAX - 2, 0}, std::pair{INT_MIN, 0}, std::pair{0, INT_MIN}, std::pair{INT_MIN + 1, INT_MAX}}) {
        copyBlock(dst, x, 0, 4, 4, src, sx, 0);
        copyBlock(dst, 0, x, 4, 4, src, 0, sx, RasterOp::Xor);
    }
    EXPECT_EQ(dst, before);
}

TEST(RasterOps, FillsMatchAPixelByPixelModel)
{
    std::mt19937 rng(8);
    for (int round = 0; round < 200; ++round) {
        Picture dst = randomPicture(rng, 9, 7, rng() % 2 ? 24 : 32);
        const std::optional<Region> clip = randomClip(rng);
        const std::optional<Region> shape = randomClip(rng);
        const Rect r = Rect::fromSize(static_cast<int>(rng() % 12) - 3, static_cast<int>(rng() % 10) - 3,
                                      static_cast<int>(rng() % 9), static_cast<int>(rng() % 9));
        Picture byRect = dst;
        Picture byRegion = dst;
        Picture expectRect = dst;
        Picture expectRegion = dst;
        // In the model, inside the clip the rectangle fill sets pixels in r, and the region fill
        // sets pixels in shape, or every pixel when there is no shape.
        for (int y = 0; y < dst.height(); ++y) {
            for (int x = 0; x < dst.width(); ++x) {
                if (!inClip(clip, x, y))
                    continue;
                if (r.contains(x, y))
                    expectRect.setPixel(x, y, 0x123456);
                if (!shape || shape->contains(x, y))
                    expectRegion.setPixel(x, y, 0xABCDEF);
            }
        }
        fillRect(byRect, r, 0x123456, clip ? &*clip : nullptr);
        // With no shape, a region far larger than the 9x7 picture stands for "fill everything".
        const Region whole = Region::fromRect({-50, -50, 50, 50});
        fillRegion(byRegion, shape ? *shape : whole, 0xABCDEF, clip ? &*clip : nullptr);
        ASSERT_EQ(byRect, expectRect) << round;
        ASSERT_EQ(byRegion, expectRegion) << round;
    }
}

TEST(RasterOps, StretchRepeatsAndDropsWholeRowsAndColumns)
{
    Picture src(4, 2, 24);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            src.setPixel(x, y, static_cast<std::uint32_t>(10 * y + x));

    Picture big(8, 4, 32);
    // Doubling maps target (x,y) to source (x/2, y/2), so each source pixel becomes a 2x2 block.
    stretchCopy(big, {0, 0, 8, 4}, src, {0, 0, 4, 2});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(big.pixel(x, y), static_cast<std::uint32_t>(10 * (y / 2) + x / 2)) << x << "," << y;

    // Halving keeps every second row and column (those under the target
    // pixel centres), no averaging; the frame stays.
    Picture small(4, 3, 24);
    small.fill(0xFFFFFF);
    // The target {1,1,3,2} is 2x1 pixels over a 4x2 source. Target centres 0.5 and 1.5 within it
    // map to source columns 1 and 3, and the row centre maps to source row 1, which gives 11 and
    // 13.
    stretchCopy(small, {1, 1, 3, 2}, src, {0, 0, 4, 2});
    EXPECT_EQ(small.pixel(1, 1), 11u);
    EXPECT_EQ(small.pixel(2, 1), 13u);
    EXPECT_EQ(small.pixel(0, 1), 0xFFFFFFu);
    EXPECT_EQ(small.pixel(3, 1), 0xFFFFFFu);
    EXPECT_EQ(small.pixel(1, 0), 0xFFFFFFu);
    EXPECT_EQ(small.pixel(1, 2), 0xFFFFFFu);
}

TEST(RasterOps, TilingStartsAtTheTopLeftShiftedByTheOffset)
{
    std::mt19937 rng(9);
    const Picture tile = randomPicture(rng, 3, 2, 24);
    // Offsets 0, 1, 5 and -1 are tried, and only 5 also uses a clip.
    for (int offset : {0, 1, 5, -1}) {
        Picture dst(7, 5, 32);
        const Region clip = Region::fromRect({1, 1, 6, 4});
        tilePicture(dst, tile, offset, offset == 5 ? &clip : nullptr);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 7; ++x) {
                const bool drawn = offset != 5 || clip.contains(x, y);
                // The offset shifts columns only, while rows repeat from y = 0. The double modulo
                // keeps the column in 0..2 for a negative x + offset (-1 gives 2), and pixels
                // outside the clip stay black.
                const std::uint32_t want = drawn ? tile.pixel(((x + offset) % 3 + 3) % 3, y % 2) : 0;
                ASSERT_EQ(dst.pixel(x, y), want) << offset << ": " << x << "," << y;
            }
        }
    }
    Picture dst(2, 2, 24);
    tilePicture(dst, Picture(), 0);  // an empty tile draws nothing
    EXPECT_EQ(dst.pixel(1, 1), 0u);
}

TEST(Canvas, ClipReplacesOrIntersects)
{
    Picture p(6, 6, 24);
    // The canvas draws into p, which the test reads back afterwards.
    Canvas canvas(p);
    canvas.setClip(Region::fromRect({0, 0, 4, 4}), ClipMode::Intersect);  // no clip yet: taken as is
    EXPECT_EQ(*canvas.clip(), Region::fromRect({0, 0, 4, 4}));
    canvas.setClip(Region::fromRect({2, 2, 6, 6}), ClipMode::Intersect);
    EXPECT_EQ(*canvas.clip(), Region::fromRect({2, 2, 4, 4}));
    canvas.setClip(Region::fromRect({5, 5, 6, 6}), ClipMode::Replace);
    EXPECT_EQ(*canvas.clip(), Region::fromRect({5, 5, 6, 6}));
    canvas.setClip(Region::fromRect({0, 0, 1, 1}), ClipMode::Intersect);
    canvas.fill(kWhite);  // the clip is now empty: nothing changes
    EXPECT_EQ(p, Picture(6, 6, 24));
    canvas.removeClip();
    // After removeClip, clip() returns null.
    EXPECT_EQ(canvas.clip(), nullptr);
}

TEST(Canvas, MaskAndClipFromOnePathAgree)
{
    // A mask filled through the path's clip is black exactly where a copy
    // through the same clip lands.
    Path path;
    path.moveTo({1, 1});
    path.cubicTo({14, -3}, {20, 20}, {2, 15});
    // The mask is 32-bit and the target 24-bit, so both forms meet the same path clip.
    Picture mask(18, 18, 32);
    Canvas m(mask);
    m.fill(kWhite);
    m.clipToPath(path);
    m.fill(kBlack);

    Picture source(18, 18, 24);
    source.fill(0x00FF00);
    Picture target(18, 18, 24);
    Canvas t(target);
    t.clipToPath(path);
    t.copyBlock(0, 0, 18, 18, source, 0, 0);
    const Region region = Region::fromPath(path);
    // A region of more than 50 pixels keeps the comparison from passing on a near-empty shape.
    EXPECT_GT(region.area(), 50);
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 18; ++x) {
            EXPECT_EQ(mask.pixel(x, y) == kBlack, region.contains(x, y));
            EXPECT_EQ(target.pixel(x, y) == 0x00FF00, region.contains(x, y));
        }
    }
}

TEST(Colour, WindowsColourValuesKeepRedInTheLowByte)
{
    // COLORREF keeps red in the low byte, so converting swaps the outer two colour bytes:
    // 0x00123456 becomes 0x00563412.
    static_assert(RgbFromColorRef(0x000000FF) == 0x00FF0000);
    static_assert(RgbFromColorRef(0x00123456) == 0x00563412);
    static_assert(ColorRefFromRgb(0x00563412) == 0x00123456);
    static_assert(RgbFromColorRef(0x80C0C0C0) == 0x00C0C0C0);  // the top byte is dropped
    static_assert(MakeRgb(1, 2, 3) == 0x00010203);
    // 8421504 is 0x808080, whose three bytes are equal, so the swap leaves it unchanged.
    EXPECT_EQ(RgbFromColorRef(8421504), 0x808080u);
}
