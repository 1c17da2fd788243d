#pragma once
// Positions of field records come from saved games too, so arithmetic on
// them wraps like the 32-bit integers of the file instead of overflowing.
#include <cstdint>

namespace tesselino {

constexpr std::int32_t AddWrapped(std::int32_t a, std::int64_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// |a - b| < limit, computed without overflow.
constexpr bool Near(std::int64_t a, std::int64_t b, std::int64_t limit)
{
    const std::int64_t d = a - b;
    return (d < 0 ? -d : d) < limit;
}

}  // namespace tesselino
