#pragma once
// The relief of ReliefReference, fast and with bit-for-bit the same result.
//
// A pixel's factor depends only on how often c is subtracted (S, the weighted
// count of outside mask pixels below and to the right) and then added (L,
// above and to the left): f = (1 - c - ... - c) + c + ... + c. The shader
// keeps a table of f for every (S, L) built by exactly those sequential
// operations, and counts S and L for a whole picture with running sums in
// 16-bit lanes (LaneCornerCounter). Every way into the game limits the depth
// to 1..10, which keeps the table small and the counts inside the lanes.
// Work buffers are kept between calls, so shading many pieces of one size
// allocates nothing after the first. A copy shares the factor table (it never
// changes) and has buffers of its own: one copy per thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/engine/LaneCornerCounter.h"
#include "platform/Picture.h"

namespace tesselino {

class ReliefShader {
public:
    static constexpr int kMinDepth = 1;
    static constexpr int kMaxDepth = LaneCornerCounter::kMaxDepth;

    // A depth outside kMinDepth..kMaxDepth is taken as the nearest of them.
    ReliefShader(int depth, double intensity);

    int depth() const { return depth_; }
    double intensity() const { return intensity_; }

    // The factor after S subtractions and L additions of the intensity.
    // Both counts lie in 0..d(d+1)(2d+1)/6, as the counter gives them.
    double Factor(int shadow, int light) const
    {
        return factors_[static_cast<std::size_t>(shadow) * (maxCount_ + 1) + light];
    }

    // A new 32-bit picture of the picture's size: pixels inside the mask
    // (black, 0) shaded, all others black. Mask pixels beyond its edges count
    // as inside.
    Picture Apply(const Picture& picture, const Picture& mask);

private:
    int depth_;
    double intensity_;
    int maxCount_ = 0;                                  // d(d+1)(2d+1)/6
    std::shared_ptr<const std::vector<double>> table_;  // (maxCount_ + 1)^2 factors
    const double* factors_ = nullptr;                   // table_'s

    void CountInLanes(const Picture& mask, int w, int h);
    void Shade(const Picture& picture, Picture& out, const std::int16_t* shadow, const std::int16_t* light,
               int stride) const;

    std::vector<std::uint8_t> shaded_;  // 1 where the mask is black

    LaneCornerCounter shadowLanes_;
    LaneCornerCounter lightLanes_;
};

// Shades a picture through its mask with the given depth and intensity,
// keeping one shader for consecutive calls with the same settings.
Picture ApplyRelief(const Picture& picture, const Picture& mask, int depth, double intensity);

}  // namespace tesselino
