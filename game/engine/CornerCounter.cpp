#include "game/engine/CornerCounter.h"

#include <algorithm>
#include <utility>

namespace tesselino {

namespace {

// One row v >= 1 of the bottom-up pass of CornerCounter::Count: moves the column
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

// T(x, y) = sum of W(x + k, y + j) * (d + 1 - max(k, j)) over 1 <= k, j <= d.
// Stepping one pixel up and left adds the row and column just entered with
// their weights and takes one off every pixel of the d x d square:
//   T(x - 1, y - 1) = T(x, y) + G(x, y),
//   G(u, v) = Arow(u, v) + Acol(u, v) - d W(u, v) - Box(u + 1, v + 1),
// with Arow(u, v) = sum W(u + k, v) (d - k) and Acol(u, v) = sum W(u, v + j) (d - j)
// over 0..d-1, and Box(p, q) the count of the d x d square from (p, q).
// Rows are processed from the bottom up, keeping running sums per column.
void CornerCounter::Count(const std::uint8_t* flags, int w, int h, int depth, std::int32_t* counts)
{
    const std::size_t n = static_cast<std::size_t>(w) * h;
    const int d = depth;
    if (d <= 0 || w < 2 || h < 2) {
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
                          rowWindow_.data() + static_cast<std::size_t>(v + d) * stride, arow, acol, ncol, boxBelow, box,
                          step_.data(), here, above);
        else
            StepRow<false>(w, d, wv, nullptr, nv, nullptr, arow, acol, ncol, boxBelow, box, step_.data(), here, above);
    }
}

}  // namespace tesselino
