#pragma once
// Weighted counts of flagged pixels below and to the right of every pixel:
//   T(x, y) = sum of W(x + k, y + j) * (d + 1 - max(k, j)), 1 <= k, j <= d,
// with W = 0 beyond the grid: how often the relief subtracts its intensity
// at (x, y) when W marks the outside of a piece. Depths up to 10, eight
// pixels at a time in 16-bit lanes (every sum stays below 400 there). The counter owns a padded
// grid: rows of stride() values, zeros to the right of column w - 1 and d
// rows of zeros below row h - 1, so no lane ever needs a bounds test. The
// padding is cleared only when the size or depth changes; shading many
// pieces of one size then writes nothing but the flags themselves.
#include <cstdint>
#include <vector>

namespace tesselino {

class LaneCornerCounter {
public:
    static constexpr int kMaxDepth = 10;

    // Prepares a w x h grid at the given depth (1..kMaxDepth) and returns its
    // flags, row y at y * stride(). The caller sets every flag of the grid,
    // 0 or 1; the padding stays 0.
    std::int16_t* Flags(int w, int h, int depth);
    int stride() const { return stride_; }

    // The counts of the flags, row y at y * stride(); h rows.
    const std::int16_t* Count();

private:
    int w_ = -1;
    int h_ = -1;
    int depth_ = -1;
    int stride_ = 0;
    std::vector<std::int16_t> flags_;
    std::vector<std::int16_t> counts_;
    std::vector<std::int16_t> rowWindow_;
    std::vector<std::int16_t> rowWeighted_;
    std::vector<std::int16_t> columnWindow_;
    std::vector<std::int16_t> columnWeighted_;
    std::vector<std::int16_t> box_;
    std::vector<std::int16_t> boxBelow_;
    std::vector<std::int16_t> step_;
};

}  // namespace tesselino
