#pragma once
// Weighted counts of flagged pixels below and to the right of every pixel:
//   T(x, y) = sum of W(x + k, y + j) * (d + 1 - max(k, j)), 1 <= k, j <= d,
// with W = 0 beyond the grid. This is how often the relief subtracts its
// intensity at (x, y) when W marks the outside of a piece. Work buffers are
// kept between calls.
#include <cstdint>
#include <vector>

namespace tesselino {

class CornerCounter {
public:
    // flags: w x h values 0 or 1, row by row; counts: w x h results.
    void Count(const std::uint8_t* flags, int w, int h, int depth, std::int32_t* counts);

private:
    std::vector<std::int32_t> rowWindow_;
    std::vector<std::int32_t> rowWeighted_;
    std::vector<std::int32_t> columnWindow_;
    std::vector<std::int32_t> columnWeighted_;
    std::vector<std::int32_t> box_;
    std::vector<std::int32_t> boxBelow_;
    std::vector<std::int32_t> step_;
};

}  // namespace tesselino
