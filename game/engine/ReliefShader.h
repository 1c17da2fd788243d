#pragma once
// The relief of ReliefReference, fast and with bit-for-bit the same result.
//
// A pixel's factor depends only on how often c is subtracted (S, the weighted
// count of outside mask pixels below and to the right) and then added (L,
// above and to the left): f = (1 - c - ... - c) + c + ... + c. The shader
// keeps a table of f for every (S, L) built by exactly those sequential
// operations, and counts S and L for a whole picture with running sums
// (CornerCounter, or LaneCornerCounter for the usual depths 1 to 10).
// Work buffers are kept between calls, so shading many pieces of one size
// allocates nothing after the first.
#include <cstdint>
#include <vector>

#include "game/engine/CornerCounter.h"
#include "game/engine/LaneCornerCounter.h"
#include "platform/Picture.h"

namespace tesselino {

class ReliefShader {
public:
    // Depths above this are shaded without a factor table (exact, but slower).
    static constexpr int MaxTableDepth = 10;

    ReliefShader(int depth, double intensity);

    int depth() const { return depth_; }
    double intensity() const { return intensity_; }

    // The factor after S subtractions and L additions of the intensity.
    double Factor(int shadow, int light) const
    {
        if (!table_.empty() && shadow <= maxCount_ && light <= maxCount_)
            return table_[static_cast<std::size_t>(shadow) * (maxCount_ + 1) + light];
        return SequentialFactor(shadow, light);
    }

    // A new 32-bit picture of the picture's size: pixels inside the mask
    // (black, 0) shaded, all others black. Mask pixels beyond its edges count
    // as inside.
    Picture Apply(const Picture& picture, const Picture& mask);

private:
    double SequentialFactor(int shadow, int light) const;

    int depth_;
    double intensity_;
    int maxCount_ = 0;           // d(d+1)(2d+1)/6
    std::vector<double> table_;  // (maxCount_ + 1)^2 factors, or empty

    template <typename Set>
    void ReadMask(const Picture& mask, int w, int h, Set set);
    void CountInLanes(const Picture& mask, int w, int h);
    void CountPlainly(const Picture& mask, int w, int h);
    template <typename Count>
    void Shade(const Picture& picture, Picture& out, const Count* shadow, const Count* light, int stride) const;

    std::vector<std::uint8_t> shaded_;  // 1 where the mask is black

    LaneCornerCounter shadowLanes_;
    LaneCornerCounter lightLanes_;

    CornerCounter plain_;
    std::vector<std::uint8_t> outside_;
    std::vector<std::uint8_t> reversed_;
    std::vector<std::int32_t> shadow_;
    std::vector<std::int32_t> light_;
};

// Shades a picture through its mask with the given depth and intensity,
// keeping one shader for consecutive calls with the same settings.
Picture ApplyRelief(const Picture& picture, const Picture& mask, int depth, double intensity);

}  // namespace tesselino
