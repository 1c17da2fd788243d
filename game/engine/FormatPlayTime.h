#pragma once
#include <cstdint>
#include <string>

namespace tesselino {

// The play time as the status bar and the load dialog show it:
// "< 1 Minute", "1 Minute", "59 Minuten", "1 Stunde 0 Minuten", "2 Stunden 1 Minute".
std::string FormatPlayTime(std::int64_t milliseconds);

// The play time to the second, as the end of a game shows it: "0:07:05",
// "12:00:59" (hours as many as there are, whole seconds cut off).
std::string FormatExactPlayTime(std::int64_t milliseconds);

}  // namespace tesselino
