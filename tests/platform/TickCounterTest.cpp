/*
 * Tests the 32-bit tick counter: elapsed subtracts modulo 2^32, so a start just before the wrap
 * still gives the right difference, and setSource swaps in a fake clock until an empty function
 * restores the real one.
 */
#include "platform/TickCounter.h"

#include <gtest/gtest.h>

using tesselino::TickCounter;

TEST(TickCounter, DifferencesStayRightAcrossTheWrap)
{
    EXPECT_EQ(TickCounter::elapsed(100, 350), 250u);
    EXPECT_EQ(TickCounter::elapsed(0xFFFFFFF0u, 0x10), 0x20u);
    EXPECT_EQ(TickCounter::elapsed(5, 5), 0u);
}

TEST(TickCounter, ASourceReplacesTheClockUntilCleared)
{
    std::uint32_t fake = 0xFFFFFF00u;
    TickCounter::setSource([&] { return fake; });
    const std::uint32_t start = TickCounter::now();
    fake += 1000;
    EXPECT_EQ(TickCounter::elapsed(start, TickCounter::now()), 1000u);
    TickCounter::setSource({});

    const std::uint32_t a = TickCounter::now();
    const std::uint32_t b = TickCounter::now();
    EXPECT_LT(TickCounter::elapsed(a, b), 60000u) << "the real clock never runs backwards";
}
