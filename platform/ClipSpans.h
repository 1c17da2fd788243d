#pragma once
// Walks the pixels of a rectangle that lie inside an optional clip region,
// span by span. Shared by the raster operations.
#include "platform/Geometry.h"
#include "platform/Region.h"

#include <algorithm>

namespace tesselino {

// Calls f(y, left, right) for each run of pixels of area inside clip
// (all of area when clip is null), top to bottom, left to right.
template <class F>
void forEachClippedSpan(const Rect& area, const Region* clip, F&& f)
{
    if (area.empty())
        return;
    if (!clip) {
        for (int y = area.top; y < area.bottom; ++y)
            f(y, area.left, area.right);
        return;
    }
    const Rect a = area.intersected(clip->bounds());
    if (a.empty())
        return;
    for (int y = a.top; y < a.bottom; ++y) {
        for (const Span& s : clip->row(y)) {
            if (s.right <= a.left)
                continue;
            if (s.left >= a.right)
                break;
            f(y, std::max(s.left, a.left), std::min(s.right, a.right));
        }
    }
}

// The same for the pixels of area inside both region and clip.
template <class F>
void forEachClippedSpan(const Rect& area, const Region& region, const Region* clip, F&& f)
{
    if (!clip) {
        forEachClippedSpan(area, &region, f);
        return;
    }
    const Rect a = area.intersected(region.bounds()).intersected(clip->bounds());
    if (a.empty())
        return;
    for (int y = a.top; y < a.bottom; ++y) {
        const auto rs = region.row(y);
        const auto cs = clip->row(y);
        auto i = rs.begin();
        auto j = cs.begin();
        while (i != rs.end() && j != cs.end()) {
            const int left = std::max({i->left, j->left, a.left});
            const int right = std::min({i->right, j->right, a.right});
            if (left < right)
                f(y, left, right);
            if (i->right < j->right)
                ++i;
            else
                ++j;
        }
    }
}

}  // namespace tesselino
