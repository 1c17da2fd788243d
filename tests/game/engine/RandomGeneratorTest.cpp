/*
 * Checks that the seeded generator repeats its draws for an equal seed and changes them for
 * another seed, that ranges of one or less give zero, and that draws fill a range evenly.
 */
#include "game/engine/RandomGenerator.h"

#include <gtest/gtest.h>

#include <vector>

using tesselino::RandomGenerator;

TEST(RandomGenerator, TheSameSeedGivesTheSameDraws)
{
    RandomGenerator a(42), b(42), c(43);
    std::vector<int> da, db, dc;
    for (int i = 0; i < 100; ++i) {
        da.push_back(a.random(1000));
        db.push_back(b.random(1000));
        dc.push_back(c.random(1000));
    }
    EXPECT_EQ(da, db);
    EXPECT_NE(da, dc);
}

TEST(RandomGenerator, DrawsStayInRangeAndCoverItEvenly)
{
    RandomGenerator r(7);
    EXPECT_EQ(r.random(0), 0);
    EXPECT_EQ(r.random(1), 0);
    EXPECT_EQ(r.random(-5), 0);
    // Each of the 7 bins expects 70000 / 7 = 10000 draws, and the allowed spread of 500 is 5% of
    // that.
    constexpr int kBins = 7, kDraws = 70000;
    int counts[kBins] = {};
    for (int i = 0; i < kDraws; ++i) {
        const int v = r.random(kBins);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, kBins);
        ++counts[v];
    }
    for (int c : counts)
        EXPECT_NEAR(c, kDraws / kBins, 500);
}
