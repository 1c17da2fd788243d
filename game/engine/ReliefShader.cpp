#include "game/engine/ReliefShader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

namespace tesselino {

namespace {

// Nearest integer, an exact half to even, as std::nearbyint gives it in the
// default rounding mode: adding and removing 1.5 * 2^52 leaves no fraction bits.
inline double RoundHalfEven(double v)
{
    constexpr double shift = 6755399441055744.0;
    if (!(std::fabs(v) < 0x1p51))
        return std::nearbyint(v);
    return (v + shift) - shift;
}

inline std::uint32_t ScaledByte(std::uint32_t b, double factor)
{
    // max before min turns a NaN into 0, as the plain comparisons do.
    const double scaled = std::min(255.0, std::max(0.0, RoundHalfEven(static_cast<double>(b) * factor)));
    return static_cast<std::uint32_t>(scaled);
}

inline std::uint32_t ReadPixel(const std::uint8_t* row, int x, int bytesPerPixel)
{
    const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * bytesPerPixel;
    return p[0] | (p[1] << 8) | (std::uint32_t{p[2]} << 16);
}

}  // namespace

ReliefShader::ReliefShader(int depth, double intensity)
    : depth_(std::clamp(depth, kMinDepth, kMaxDepth)), intensity_(intensity)
{
    maxCount_ = depth_ * (depth_ + 1) * (2 * depth_ + 1) / 6;
    const int side = maxCount_ + 1;
    auto table = std::make_shared<std::vector<double>>(static_cast<std::size_t>(side) * side);
    double shaded = 1.0;
    for (int s = 0; s < side; ++s) {
        if (s > 0)
            shaded -= intensity_;
        double f = shaded;
        double* row = table->data() + static_cast<std::size_t>(s) * side;
        row[0] = f;
        for (int l = 1; l < side; ++l) {
            f += intensity_;
            row[l] = f;
        }
    }
    factors_ = table->data();
    table_ = std::move(table);
}

Picture ReliefShader::Apply(const Picture& picture, const Picture& mask)
{
    const int w = picture.width();
    const int h = picture.height();
    Picture out(w, h, 32);
    if (out.empty())
        return out;
    CountInLanes(mask, w, h);
    Shade(picture, out, shadowLanes_.Count(), lightLanes_.Count(), shadowLanes_.stride());
    return out;
}

// Reads the mask: white pixels are counted as outside, only black ones are
// shaded; beyond the mask everything counts as inside. Above-left of a pixel
// is below-right in the picture turned half a turn, so the light comes from
// the same count over the reversed flags.
void ReliefShader::CountInLanes(const Picture& mask, int w, int h)
{
    std::int16_t* below = shadowLanes_.Flags(w, h, depth_);
    std::int16_t* above = lightLanes_.Flags(w, h, depth_);
    const std::size_t stride = static_cast<std::size_t>(shadowLanes_.stride());
    shaded_.assign(static_cast<std::size_t>(w) * h, 1);
    const int mw = std::min(w, mask.width());
    const int mh = std::min(h, mask.height());
    const int bpp = mask.bytesPerPixel();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = y < mh ? mask.row(y) : nullptr;
        std::uint8_t* s = shaded_.data() + static_cast<std::size_t>(y) * w;
        std::int16_t* b = below + y * stride;
        std::int16_t* a = above + (h - 1 - y) * stride + (w - 1);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t m = row && x < mw ? ReadPixel(row, x, bpp) : 0;
            s[x] = m == 0;
            b[x] = m == 0xFFFFFFu;
            a[-x] = m == 0xFFFFFFu;
        }
    }
}

void ReliefShader::Shade(const Picture& picture, Picture& out, const std::int16_t* shadow, const std::int16_t* light,
                         int stride) const
{
    const int w = picture.width();
    const int h = picture.height();
    const int bpp = picture.bytesPerPixel();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* in = picture.row(y);
        std::uint8_t* o = out.row(y);
        const std::uint8_t* shaded = shaded_.data() + static_cast<std::size_t>(y) * w;
        const std::int16_t* s = shadow + static_cast<std::size_t>(y) * stride;
        // The light of (x, y) sits at (w - 1 - x, h - 1 - y).
        const std::int16_t* l = light + static_cast<std::size_t>(h - 1 - y) * stride + (w - 1);
        for (int x = 0; x < w; ++x) {
            if (!shaded[x])
                continue;  // stays black
            const std::uint32_t v = ReadPixel(in, x, bpp);
            std::uint32_t result = v;
            if (s[x] != 0 || l[-x] != 0) {
                const double f = Factor(s[x], l[-x]);
                result =
                    ScaledByte(v & 0xFF, f) | (ScaledByte((v >> 8) & 0xFF, f) << 8) | (ScaledByte(v >> 16, f) << 16);
            }
            std::memcpy(o + static_cast<std::size_t>(x) * 4, &result, 4);
        }
    }
}

Picture ApplyRelief(const Picture& picture, const Picture& mask, int depth, double intensity)
{
    // Pieces are shaded many in a row with one setting, on any thread.
    thread_local std::unique_ptr<ReliefShader> shader;
    if (!shader || shader->depth() != std::clamp(depth, ReliefShader::kMinDepth, ReliefShader::kMaxDepth) ||
        std::bit_cast<std::uint64_t>(shader->intensity()) != std::bit_cast<std::uint64_t>(intensity))
        shader = std::make_unique<ReliefShader>(depth, intensity);
    return shader->Apply(picture, mask);
}

}  // namespace tesselino
