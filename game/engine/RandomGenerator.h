#pragma once
// The program's pseudo-random generator: uniform whole numbers, reproducible
// from a seed. The game seeds its one instance from the clock; tools and tests
// seed it explicitly so that a seed gives the same puzzle again.
#include <cstdint>

namespace tesselino {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0) { reseed(seed); }

    void reseed(std::uint64_t seed) { state_ = seed; }
    // Seeds from the system clock; returns the seed used.
    std::uint64_t reseedFromClock();

    // A uniform whole number from 0 to n - 1; 0 when n < 1.
    std::int32_t random(std::int32_t n);

    // The next raw 64-bit value.
    std::uint64_t next();

private:
    std::uint64_t state_ = 0;
};

// The one generator of the running program.
RandomGenerator& ProgramRandom();

}  // namespace tesselino
