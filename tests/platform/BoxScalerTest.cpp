/*
 * Tests a streaming box-filter scaler against BoxScaleReference in several ways. The source is fed
 * one row at a time, as runs of equal rows through addRows, and as bands that each cover a slice
 * of target rows and take only their own source rows. BandedBoxScaler is checked across thread
 * counts against one plain scaler. Further cases check exact rounding, white for rows never given,
 * copies at the same size, and the sizes FitInside picks. Noise makes the seeded random inputs and
 * Streamed runs a whole scaler on them.
 */
#include "platform/BoxScaler.h"
#include "platform/BandedBoxScaler.h"
#include "platform/PictureSize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace tesselino;

namespace {

// Taking the generator by reference lets calls continue one seeded sequence, so each test sees the
// same pictures on every run.
Picture Noise(int width, int height, std::mt19937& random)
{
    // At 24 bits each row holds width * 3 bytes, which is the range the inner loop fills.
    Picture p(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x)
            p.row(y)[x] = static_cast<std::uint8_t>(random());
    return p;
}

// Gives every source row in order and then calls finish, the plain streamed path that the other
// scaling paths are compared against.
Picture Streamed(const Picture& source, int width, int height)
{
    BoxScaler scaler(source.width(), source.height(), width, height);
    for (int y = 0; y < source.height(); ++y)
        scaler.addRow(source.row(y));
    return scaler.finish();
}

}  // namespace

TEST(BoxScaler, StreamedScalingEqualsTheReferenceOnRandomPictures)
{
    std::mt19937 random(1234);
    for (int i = 0; i < 60; ++i) {
        const int w = 1 + random() % 90, h = 1 + random() % 90;
        // Targets are from 1 up to the source size, so only shrinking and equal sizes are tested;
        // for example w = 90 gives tw from 1 to 90.
        const int tw = 1 + random() % w, th = 1 + random() % h;
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " -> " + std::to_string(tw) + "x" +
                     std::to_string(th));
        const Picture source = Noise(w, h, random);
        EXPECT_EQ(Streamed(source, tw, th), BoxScaleReference(source, tw, th));
    }
    // A large area, where the sums need 64 bits and the rounding is tested hardest.
    const Picture wide = Noise(3001, 7, random);
    // Neither 3001 to 1600 nor 7 to 3 is a whole ratio, so source pixels are split between target
    // pixels in both directions.
    EXPECT_EQ(Streamed(wide, 1600, 3), BoxScaleReference(wide, 1600, 3));
}

TEST(BoxScaler, RunsOfEqualRowsGiveTheSameAsEveryRowAlone)
{
    // Bands of equal rows, handed over as one run each: runs end inside,
    // exactly at and across target row boundaries.
    std::mt19937 random(77);
    for (int i = 0; i < 60; ++i) {
        const int w = 1 + random() % 40, h = 1 + random() % 300;
        // Capping th at 40 while runs reach 70 rows means one run often spans several target rows;
        // for example h = 300 and th = 40 gives 7.5 source rows per target row.
        const int tw = 1 + random() % w, th = 1 + random() % std::min(h, 40);
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " -> " + std::to_string(tw) + "x" +
                     std::to_string(th));
        Picture source = Noise(w, h, random);
        BoxScaler scaler(w, h, tw, th);
        for (int y = 0; y < h;) {
            // Run lengths are from 1 to 70, cut to the rows that remain.
            const int run = std::min(h - y, 1 + static_cast<int>(random() % 70));
            // Makes the source really hold run equal rows, so the reference sees the same picture
            // that addRows is told about with one row pointer and a count.
            for (int k = 1; k < run; ++k)
                std::copy(source.row(y), source.row(y) + 3 * w, source.row(y + k));
            // Copies beyond the last row are ignored.
            scaler.addRows(source.row(y), y + run == h ? run + 5 : run);
            y += run;
        }
        EXPECT_EQ(scaler.finish(), BoxScaleReference(source, tw, th));
    }
}

// Bands that split the target rows at random, made last band first, give
// the whole scaler's pixels, each band fed only the source rows it names.
TEST(BoxScaler, BandsInAnyOrderGiveTheWholeScalersPixels)
{
    std::mt19937 random(4321);
    for (int i = 0; i < 80; ++i) {
        const int w = 1 + random() % 50, h = 1 + random() % 200;
        const int tw = 1 + random() % w, th = 1 + random() % h;
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " -> " + std::to_string(tw) + "x" +
                     std::to_string(th));
        const Picture source = Noise(w, h, random);
        // Cuts always include 0 and th, so the bands cover every target row; up to four random
        // cuts are added, and equal cuts give empty bands, which are also fed.
        std::vector<int> cuts = {0, th};
        for (int k = random() % 5; k > 0; --k)
            cuts.push_back(static_cast<int>(random() % (th + 1)));
        std::sort(cuts.begin(), cuts.end());
        // All bands write into this one target picture, each into its own rows.
        Picture banded(tw, th, 24);
        for (std::size_t k = cuts.size() - 1; k > 0; --k) {
            // Band k covers target rows cuts[k - 1] up to cuts[k], and k counts down, so the last
            // band is built first.
            BoxScaler band(w, h, tw, th, banded, cuts[k - 1], cuts[k]);
            // The half-open source row range that this band needs; the asserts check it lies
            // inside the picture before rows are read.
            const auto [first, end] = BoxScaler::BandSourceRows(h, th, cuts[k - 1], cuts[k]);
            ASSERT_LE(0, first);
            ASSERT_LE(end, h);
            for (int y = first; y < end; ++y)
                band.addRow(source.row(y));
        }
        // The comparison is with the whole streamed scaler, so the bands together must match it
        // byte for byte.
        EXPECT_EQ(banded, Streamed(source, tw, th));
    }
}

// Spread over worker threads, with rows missing at the end or not, the
// pixels are those of one scaler on one thread.
TEST(BandedBoxScaler, AnyThreadCountGivesTheBytesOfOneScaler)
{
    struct Case {
        // rowsGiven below h leaves the last source rows missing; 0 gives none at all.
        int w, h, tw, th, rowsGiven;
    };
    const Case cases[] = {
        {300, 700, 200, 500, 700}, {97, 1000, 40, 33, 1000}, {50, 400, 50, 399, 400},
        {64, 300, 17, 250, 120},   {33, 129, 20, 65, 129},   {10, 90, 3, 33, 0},
    };
    std::mt19937 random(99);
    for (const Case& c : cases) {
        const Picture source = Noise(c.w, c.h, random);
        // The single scaler gets the same rowsGiven, so missing rows are handled the same way in
        // the expected picture.
        BoxScaler one(c.w, c.h, c.tw, c.th);
        for (int y = 0; y < c.rowsGiven; ++y)
            one.addRow(source.row(y));
        const Picture expected = one.finish();
        // Counts such as 8 can exceed what a small target divides into evenly, for example th =
        // 33.
        for (int threads : {1, 2, 3, 8}) {
            BandedBoxScaler banded(c.w, c.h, c.tw, c.th, threads);
            for (int y = 0; y < c.rowsGiven; ++y)
                banded.addRow(source.row(y));
            EXPECT_TRUE(banded.finish() == expected)
                << c.w << "x" << c.h << " -> " << c.tw << "x" << c.th << ", threads " << threads;
        }
    }
}

TEST(BoxScaler, AveragesExactlyAndRoundsHalvesToEven)
{
    // 2 x 1 -> 1 x 1: (1 + 2) / 2 = 1.5 -> 2, (2 + 3) / 2 = 2.5 -> 2, (0 + 255) / 2 -> 128.
    Picture source(2, 1, 24);
    // Two pixels of three bytes each: the first channels are 1 and 2, the second 2 and 3, the
    // third 0 and 255, giving the three averages in the comment above.
    const std::uint8_t row[] = {1, 2, 0, 2, 3, 255};
    std::copy(row, row + 6, source.row(0));
    const Picture one = Streamed(source, 1, 1);
    EXPECT_EQ(one.row(0)[0], 2);
    EXPECT_EQ(one.row(0)[1], 2);
    EXPECT_EQ(one.row(0)[2], 128);
    // 3 -> 2: the middle pixel counts half to each side.
    Picture three(3, 1, 24);
    // Three grey pixels 0, 90 and 200; each of the two target pixels covers 1.5 source pixels.
    const std::uint8_t row3[] = {0, 0, 0, 90, 90, 90, 200, 200, 200};
    std::copy(row3, row3 + 9, three.row(0));
    const Picture two = Streamed(three, 2, 1);
    EXPECT_EQ(two.row(0)[0], 30);   // (2 * 0 + 90) / 3
    // Index 3 is the first channel of the second target pixel.
    EXPECT_EQ(two.row(0)[3], 163);  // (90 + 2 * 200) / 3 = 163.3
}

TEST(BoxScaler, MissingRowsCountAsWhiteAndTheSameSizeIsACopy)
{
    std::mt19937 random(9);
    const Picture source = Noise(13, 11, random);
    EXPECT_EQ(Streamed(source, 13, 11), source);
    // 4 x 4 to 2 x 2 with only two black rows given: rows 0 and 1 make target row 0, while rows 2
    // and 3 are missing and make target row 1.
    BoxScaler scaler(4, 4, 2, 2);
    const std::uint8_t black[12] = {};
    scaler.addRow(black);
    scaler.addRow(black);
    const Picture half = scaler.finish();
    EXPECT_EQ(half.pixel(0, 0), 0u);
    // All three channels 255: the two missing source rows count as white.
    EXPECT_EQ(half.pixel(1, 1), 0xFFFFFFu);
}

TEST(FitInside, KeepsTheAspectInsideTheBoxAndNeverEnlarges)
{
    const struct {
        PictureSize picture, expected;
    } cases[] = {
        {{4032, 3024}, {1600, 1200}}, {{3024, 4032}, {900, 1200}}, {{16320, 12240}, {1600, 1200}},
        {{4000, 100}, {1600, 40}},    {{100, 30000}, {4, 1200}},   {{30000, 1}, {1600, 1}},
        {{1600, 1200}, {1600, 1200}}, {{800, 600}, {800, 600}},    {{1601, 100}, {1600, 100}},  // 99.94 -> 100
        {{3200, 1201}, {1600, 600}},  // 600.5 -> 600, a half to even
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitInside(c.picture, {1600, 1200}), c.expected) << c.picture.width << "x" << c.picture.height;
}
