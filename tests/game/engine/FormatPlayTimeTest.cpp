/*
 * Checks both play time texts on millisecond counts: FormatPlayTime cuts to whole minutes with
 * singular or plural words and adds hours from 60 minutes on, always showing the minutes;
 * FormatExactPlayTime prints H:MM:SS and drops the rest. Negative times read as zero in both.
 */
#include "game/engine/FormatPlayTime.h"

#include <gtest/gtest.h>

using tesselino::FormatPlayTime;

TEST(FormatPlayTime, ReadsInGermanMinutesAndHours)
{
    constexpr std::int64_t minute = 60000, hour = 60 * minute;
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "< 1 Minute"},
        {minute - 1, "< 1 Minute"},
        {minute, "1 Minute"},
        {2 * minute - 1, "1 Minute"},
        {2 * minute, "2 Minuten"},
        {hour - 1, "59 Minuten"},
        {hour, "1 Stunde 0 Minuten"},
        {hour + minute, "1 Stunde 1 Minute"},
        {2 * hour + minute, "2 Stunden 1 Minute"},
        {125 * minute, "2 Stunden 5 Minuten"},
        {2147483647, "596 Stunden 31 Minuten"},
        {-5000, "< 1 Minute"},
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(FormatPlayTime(ms), text) << ms;
}

TEST(FormatExactPlayTime, ShowsHoursMinutesAndSecondsCuttingOffTheRest)
{
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0:00:00"},       {999, "0:00:00"},       {425999, "0:07:05"},       {3599999, "0:59:59"},
        {3600000, "1:00:00"}, {43259000, "12:00:59"}, {2147483647, "596:31:23"}, {-5000, "0:00:00"},
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(tesselino::FormatExactPlayTime(ms), text) << ms;
}
