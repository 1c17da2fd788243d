#include "game/engine/RandomGenerator.h"

#include <chrono>

namespace tesselino {

// SplitMix64: 64 bits of state, every seed is good, and the sequence passes
// the usual statistical batteries, which is plenty for curves and shuffles.
std::uint64_t RandomGenerator::next()
{
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::int32_t RandomGenerator::random(std::int32_t n)
{
    if (n < 1)
        return 0;
    // Multiply-shift with rejection of the short first interval (Lemire), so
    // every result is exactly equally likely.
    const std::uint64_t range = static_cast<std::uint64_t>(n);
    const std::uint64_t threshold = (0 - range) % range;
    for (;;) {
        const unsigned __int128 m = static_cast<unsigned __int128>(next()) * range;
        if (static_cast<std::uint64_t>(m) >= threshold)
            return static_cast<std::int32_t>(m >> 64);
    }
}

std::uint64_t RandomGenerator::reseedFromClock()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto seed = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    reseed(seed);
    return seed;
}

RandomGenerator& ProgramRandom()
{
    static RandomGenerator generator;
    return generator;
}

}  // namespace tesselino
