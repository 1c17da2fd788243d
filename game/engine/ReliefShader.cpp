#include "game/engine/ReliefShader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

namespace tesselino {

namespace {

// Depths beyond any sensible piece are cut here so the counts stay in int32.
constexpr int DepthLimit = 255;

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

// One row v >= 1 of the bottom-up pass of CountBelowRight: moves the column
// sums up to row v, takes the box of row v + 1 (boxBelow) to the box of row
// v (box) and fills the counts of row v - 1. Leaving tells whether row v + d
// lies inside the grid.
template <bool Leaving>
void StepRow(int w, int d, const std::uint8_t* __restrict wv, const std::uint8_t* __restrict leaving,
             const std::int32_t* __restrict nv, const std::int32_t* __restrict nLeaving,
             const std::int32_t* __restrict arow, std::int32_t* __restrict acol, std::int32_t* __restrict ncol,
             const std::int32_t* __restrict boxBelow, std::int32_t* __restrict box, std::int32_t* __restrict g,
             const std::int32_t* __restrict here, std::int32_t* __restrict above)
{
    for (int u = 0; u < w; ++u) {
        const std::int32_t wu = wv[u];
        const std::int32_t a = acol[u] + d * wu - ncol[u];
        acol[u] = a;
        g[u] = arow[u] + a - d * wu - boxBelow[u + 1];
        if constexpr (Leaving) {
            ncol[u] += wu - leaving[u];
            box[u] = boxBelow[u] + nv[u] - nLeaving[u];
        } else {
            ncol[u] += wu;
            box[u] = boxBelow[u] + nv[u];
        }
    }
    box[w] = 0;
    for (int x = 0; x + 1 < w; ++x)
        above[x] = here[x + 1] + g[x + 1];
    above[w - 1] = 0;
}

}  // namespace

ReliefShader::ReliefShader(int depth, double intensity)
    : depth_(std::clamp(depth, 0, DepthLimit)), intensity_(intensity)
{
    maxCount_ = depth_ * (depth_ + 1) * (2 * depth_ + 1) / 6;
    if (depth_ > MaxTableDepth)
        return;
    const int side = maxCount_ + 1;
    table_.resize(static_cast<std::size_t>(side) * side);
    double shaded = 1.0;
    for (int s = 0; s < side; ++s) {
        if (s > 0)
            shaded -= intensity_;
        double f = shaded;
        double* row = table_.data() + static_cast<std::size_t>(s) * side;
        row[0] = f;
        for (int l = 1; l < side; ++l) {
            f += intensity_;
            row[l] = f;
        }
    }
}

double ReliefShader::SequentialFactor(int shadow, int light) const
{
    double f = 1.0;
    for (int i = 0; i < shadow; ++i)
        f -= intensity_;
    for (int i = 0; i < light; ++i)
        f += intensity_;
    return f;
}

// T(x, y) = sum of W(x + k, y + j) * (d + 1 - max(k, j)) over 1 <= k, j <= d.
// Stepping one pixel up and left adds the row and column just entered with
// their weights and takes one off every pixel of the d x d square:
//   T(x - 1, y - 1) = T(x, y) + G(x, y),
//   G(u, v) = Arow(u, v) + Acol(u, v) - d W(u, v) - Box(u + 1, v + 1),
// with Arow(u, v) = sum W(u + k, v) (d - k) and Acol(u, v) = sum W(u, v + j) (d - j)
// over 0..d-1, and Box(p, q) the count of the d x d square from (p, q).
// Rows are processed from the bottom up, keeping running sums per column.
void ReliefShader::CountBelowRight(const std::uint8_t* flags, int w, int h, std::int32_t* counts)
{
    const std::size_t n = static_cast<std::size_t>(w) * h;
    const int d = depth_;
    if (d == 0 || w < 2 || h < 2) {
        std::fill(counts, counts + n, 0);
        return;
    }
    const std::size_t stride = static_cast<std::size_t>(w) + 1;
    rowWindow_.resize(stride * h);
    rowWeighted_.resize(stride);
    columnWindow_.assign(w, 0);
    columnWeighted_.assign(w, 0);
    box_.assign(stride, 0);
    boxBelow_.assign(stride, 0);
    step_.resize(w);

    std::fill(counts + (n - w), counts + n, 0);
    std::int32_t* __restrict arow = rowWeighted_.data();
    std::int32_t* __restrict ncol = columnWindow_.data();
    std::int32_t* __restrict acol = columnWeighted_.data();
    std::int32_t* box = box_.data();
    std::int32_t* boxBelow = boxBelow_.data();
    // Row h - 1 has nothing below it; each row v fills the counts of row v - 1.
    for (int v = h - 1; v >= 1; --v) {
        const std::uint8_t* __restrict wv = flags + static_cast<std::size_t>(v) * w;
        std::int32_t* __restrict nv = rowWindow_.data() + static_cast<std::size_t>(v) * stride;

        // Row windows N(u, v) = W(u..u+d-1, v) and Arow, from the right.
        std::int32_t window = 0;
        std::int32_t weighted = 0;
        nv[w] = 0;
        int u = w - 1;
        for (; u >= 0 && u + d >= w; --u) {
            weighted += d * wv[u] - window;
            window += wv[u];
            arow[u] = weighted;
            nv[u] = window;
        }
        for (; u >= 0; --u) {
            weighted += d * wv[u] - window;
            window += wv[u] - wv[u + d];
            arow[u] = weighted;
            nv[u] = window;
        }

        std::int32_t* above = counts + static_cast<std::size_t>(v - 1) * w;
        const std::int32_t* here = counts + static_cast<std::size_t>(v) * w;
        std::swap(box, boxBelow);
        if (v + d < h)
            StepRow<true>(w, d, wv, flags + static_cast<std::size_t>(v + d) * w, nv,
                          rowWindow_.data() + static_cast<std::size_t>(v + d) * stride, arow, acol, ncol,
                          boxBelow, box, step_.data(), here, above);
        else
            StepRow<false>(w, d, wv, nullptr, nv, nullptr, arow, acol, ncol, boxBelow, box, step_.data(), here,
                           above);
    }
}

Picture ReliefShader::Apply(const Picture& picture, const Picture& mask)
{
    const int w = picture.width();
    const int h = picture.height();
    Picture out(w, h, 32);
    if (out.empty())
        return out;
    const std::size_t n = static_cast<std::size_t>(w) * h;

    // White mask pixels are counted; only black ones are shaded, the rest stay black.
    outside_.assign(n, 0);
    shaded_.assign(n, 1);
    const int mw = std::min(w, mask.width());
    const int mh = std::min(h, mask.height());
    const int mbpp = mask.bytesPerPixel();
    for (int y = 0; y < mh; ++y) {
        const std::uint8_t* row = mask.row(y);
        std::uint8_t* o = outside_.data() + static_cast<std::size_t>(y) * w;
        std::uint8_t* s = shaded_.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < mw; ++x) {
            const std::uint32_t m = ReadPixel(row, x, mbpp);
            o[x] = m == 0xFFFFFFu;
            s[x] = m == 0;
        }
    }
    // Above-left of a pixel is below-right in the picture turned half a turn.
    reversed_.resize(n);
    std::reverse_copy(outside_.begin(), outside_.end(), reversed_.begin());

    shadow_.resize(n);
    light_.resize(n);
    CountBelowRight(outside_.data(), w, h, shadow_.data());
    CountBelowRight(reversed_.data(), w, h, light_.data());

    const int bpp = picture.bytesPerPixel();
    const std::int32_t* lightEnd = light_.data() + n;  // light of pixel i is lightEnd[-1 - i]
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* in = picture.row(y);
        std::uint8_t* o = out.row(y);
        const std::size_t first = static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const std::size_t i = first + x;
            if (!shaded_[i])
                continue;  // stays black
            const std::uint32_t v = ReadPixel(in, x, bpp);
            const std::int32_t s = shadow_[i];
            const std::int32_t l = lightEnd[-1 - static_cast<std::ptrdiff_t>(i)];
            std::uint32_t result = v;
            if (s != 0 || l != 0) {
                const double f = Factor(s, l);
                result = ScaledByte(v & 0xFF, f) | (ScaledByte((v >> 8) & 0xFF, f) << 8) |
                         (ScaledByte(v >> 16, f) << 16);
            }
            std::memcpy(o + static_cast<std::size_t>(x) * 4, &result, 4);
        }
    }
    return out;
}

Picture ApplyRelief(const Picture& picture, const Picture& mask, int depth, double intensity)
{
    // Generation shades thousands of pieces with one setting in a row.
    static std::unique_ptr<ReliefShader> shader;
    if (!shader || shader->depth() != std::clamp(depth, 0, DepthLimit) ||
        std::bit_cast<std::uint64_t>(shader->intensity()) != std::bit_cast<std::uint64_t>(intensity))
        shader = std::make_unique<ReliefShader>(depth, intensity);
    return shader->Apply(picture, mask);
}

}  // namespace tesselino
