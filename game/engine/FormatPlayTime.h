#pragma once
#include <cstdint>
#include <string>

namespace tesselino {

// The play time as the status bar and the load dialog show it:
// "< 1 Minute", "1 Minute", "59 Minuten", "1 Stunde 0 Minuten", "2 Stunden 1 Minute".
std::string FormatPlayTime(std::int64_t milliseconds);

}  // namespace tesselino
