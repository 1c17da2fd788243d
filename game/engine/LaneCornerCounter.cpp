#include "game/engine/LaneCornerCounter.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tesselino {

namespace {

constexpr int kLaneCount = 8;
using Lanes = std::int16_t __attribute__((vector_size(kLaneCount * sizeof(std::int16_t))));

inline Lanes Load(const std::int16_t* p)
{
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void Store(std::int16_t* p, Lanes v)
{
    std::memcpy(p, &v, sizeof v);
}

// Lane groups that cover columns 0..w (column w is always 0).
inline int Groups(int w)
{
    return (w + kLaneCount) / kLaneCount;
}

}  // namespace

std::int16_t* LaneCornerCounter::Flags(int w, int h, int depth)
{
    if (w != w_ || h != h_ || depth != depth_) {
        w_ = std::max(w, 0);
        h_ = std::max(h, 0);
        depth_ = std::clamp(depth, 0, kMaxDepth);
        // Room for loads at u + t (t < depth) and at u + 1 beyond the last group.
        stride_ = Groups(w_) * kLaneCount + std::max(depth_, 1) + kLaneCount;
        const std::size_t s = static_cast<std::size_t>(stride_);
        flags_.assign(s * (h_ + depth_), 0);
        counts_.assign(s * h_, 0);
        rowWindow_.assign(s * (h_ + depth_), 0);
        rowWeighted_.assign(s, 0);
        columnWindow_.assign(s, 0);
        columnWeighted_.assign(s, 0);
        box_.assign(s, 0);
        boxBelow_.assign(s, 0);
        step_.assign(s, 0);
    }
    return flags_.data();
}

// Stepping one pixel up and left adds the row and column just entered with
// their weights and takes one off every pixel of the d x d square:
//   T(x - 1, y - 1) = T(x, y) + G(x, y),
//   G(u, v) = Arow(u, v) + Acol(u, v) - d W(u, v) - Box(u + 1, v + 1),
// with Arow(u, v) = sum W(u + k, v) (d - k) and Acol(u, v) = sum W(u, v + j) (d - j)
// over 0..d-1, and Box(p, q) the count of the d x d square from (p, q).
// Rows go from the bottom up with running sums per column; the row sums come
// from shifted loads instead of a running scan:
//   N(u) = sum W(u + t) and Arow(u) = sum (d - t) W(u + t) over t < d.
// Values at and beyond column w come out 0 as long as the flags there are 0,
// which is what the loads at u + 1 rely on.
const std::int16_t* LaneCornerCounter::Count()
{
    const int w = w_, h = h_, d = depth_;
    const std::size_t s = static_cast<std::size_t>(stride_);
    if (h < 1)
        return counts_.data();
    std::fill(counts_.begin() + s * (h - 1), counts_.begin() + s * h, 0);
    if (d <= 0 || w < 1 || h < 2) {
        std::fill(counts_.begin(), counts_.end(), 0);
        return counts_.data();
    }
    std::fill(columnWindow_.begin(), columnWindow_.end(), 0);
    std::fill(columnWeighted_.begin(), columnWeighted_.end(), 0);
    std::fill(box_.begin(), box_.end(), 0);
    std::fill(boxBelow_.begin(), boxBelow_.end(), 0);
    const int groups = Groups(w);
    const std::int16_t* flags = flags_.data();
    std::int16_t* counts = counts_.data();
    std::int16_t* box = box_.data();
    std::int16_t* boxBelow = boxBelow_.data();
    std::int16_t* arow = rowWeighted_.data();
    std::int16_t* ncol = columnWindow_.data();
    std::int16_t* acol = columnWeighted_.data();
    std::int16_t* g = step_.data();
    const std::int16_t dd = static_cast<std::int16_t>(d);

    for (int v = h - 1; v >= 1; --v) {
        const std::int16_t* wv = flags + s * v;
        const std::int16_t* leaving = flags + s * (v + d);
        std::int16_t* nv = rowWindow_.data() + s * v;
        const std::int16_t* nLeaving = rowWindow_.data() + s * (v + d);

        for (int i = 0; i < groups; ++i) {
            const int u = i * kLaneCount;
            Lanes window = {};
            Lanes weighted = {};
            for (int t = 0; t < d; ++t) {
                window += Load(wv + u + t);
                weighted += window;
            }
            Store(nv + u, window);
            Store(arow + u, weighted);
        }

        std::swap(box, boxBelow);
        for (int i = 0; i < groups; ++i) {
            const int u = i * kLaneCount;
            const Lanes wu = Load(wv + u);
            const Lanes dw = wu * dd;
            const Lanes a = Load(acol + u) + dw - Load(ncol + u);
            Store(acol + u, a);
            Store(g + u, Load(arow + u) + a - dw - Load(boxBelow + u + 1));
            Store(ncol + u, Load(ncol + u) + wu - Load(leaving + u));
            Store(box + u, Load(boxBelow + u) + Load(nv + u) - Load(nLeaving + u));
        }

        std::int16_t* above = counts + s * (v - 1);
        const std::int16_t* here = counts + s * v;
        for (int i = 0; i < groups; ++i) {
            const int u = i * kLaneCount;
            Store(above + u, Load(here + u + 1) + Load(g + u + 1));
        }
    }
    return counts;
}

}  // namespace tesselino
