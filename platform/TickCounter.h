#pragma once
// The millisecond tick counter: a monotonic clock truncated to 32 bits. It
// wraps after about 49.7 days, so durations are differences taken modulo 2^32
// (elapsed), which stay right across the wrap.
#include <cstdint>
#include <functional>

namespace tesselino {

class TickCounter {
public:
    using Source = std::function<std::uint32_t()>;

    static std::uint32_t now();
    static std::uint32_t elapsed(std::uint32_t since, std::uint32_t until) { return until - since; }

    // Replaces the clock, so that tests can step time by hand; an empty source
    // brings the real clock back.
    static void setSource(Source source);
};

}  // namespace tesselino
