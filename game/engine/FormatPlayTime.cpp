/*
 * Turns a millisecond count into the German play-time texts; both functions cut off the remainder
 * by integer division.
 */
#include "game/engine/FormatPlayTime.h"

#include <cstdio>

namespace tesselino {

std::string FormatPlayTime(std::int64_t milliseconds)
{
    const std::int64_t seconds = milliseconds / 1000;
    if (seconds < 60)
        return "< 1 Minute";
    const std::int64_t minutes = seconds / 60;
    if (minutes < 60)
        return minutes == 1 ? "1 Minute" : std::to_string(minutes) + " Minuten";
    // For example, 3725000 ms is 3725 s and 62 minutes, so 1 hour with a rest of 2, giving "1
    // Stunde 2 Minuten".
    const std::int64_t hours = minutes / 60;
    const std::int64_t rest = minutes - 60 * hours;
    return std::to_string(hours) + (hours == 1 ? " Stunde " : " Stunden ") + std::to_string(rest) +
           (rest == 1 ? " Minute" : " Minuten");
}

std::string FormatExactPlayTime(std::int64_t milliseconds)
{
    // Negative times count as 0; 25505000 ms is 25505 s, shown as "7:05:05".
    const std::int64_t seconds = milliseconds < 0 ? 0 : milliseconds / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02d:%02d", static_cast<long long>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

}  // namespace tesselino
