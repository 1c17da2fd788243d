/*
 * Implements Region's storage: spans_ holds the spans of all stored rows back to back, rowStart_
 * gives each row's first index plus one entry closing the last row, and bounds_ records the stored
 * rows and the horizontal extent. Every builder follows the same order: begin(top), then pushSpan
 * calls and endRow for each row, then finish, which drops empty rows at both ends and recomputes
 * the bounds so the unique form holds. Set operations merge two regions row by row in combine.
 * Rectangles are bucketed directly, and paths are filled by a per-thread PathRasterizer.
 */
#include "platform/Region.h"

#include "platform/Path.h"
#include "platform/PathRasterizer.h"

#include <algorithm>
#include <climits>

namespace tesselino {

namespace {

// Rows are stored densely, so far-off rectangles (from a damaged file, say)
// are kept within the range a path may use.
Rect limited(const Rect& r)
{
    // After clamping a rectangle spans at most 2·lim rows, which bounds the dense row storage.
    constexpr int lim = Path::kCoordinateLimit;
    return {std::clamp(r.left, -lim, lim), std::clamp(r.top, -lim, lim), std::clamp(r.right, -lim, lim),
            std::clamp(r.bottom, -lim, lim)};
}

}  // namespace

void Region::clear()
{
    // rowStart_ is emptied too, matching a default Region, so every empty region compares equal.
    rowStart_.clear();
    spans_.clear();
    bounds_ = {};
}

void Region::begin(int top)
{
    rowStart_.clear();
    spans_.clear();
    rowStart_.push_back(0);
    // Only bounds_.top matters until finish; left and right are recomputed there.
    bounds_ = {0, top, 0, top};
}

void Region::finish()
{
    // Counts the endRow calls since begin; begin must have run, or rowStart_ is empty.
    const std::size_t rows = rowStart_.size() - 1;
    std::size_t first = 0;
    // A row is empty when its start offset equals the next one.
    while (first < rows && rowStart_[first + 1] == rowStart_[first])
        ++first;
    if (first == rows) {
        clear();
        return;
    }
    std::size_t last = rows - 1;
    // Stops at or before first, since row first holds spans.
    while (rowStart_[last + 1] == rowStart_[last])
        --last;
    rowStart_.resize(last + 2);
    // spans_ needs no change: empty rows own no spans, so after this rowStart_[0] is still 0.
    rowStart_.erase(rowStart_.begin(), rowStart_.begin() + static_cast<std::ptrdiff_t>(first));
    int left = INT_MAX;
    int right = INT_MIN;
    for (std::size_t r = 0; r + 1 < rowStart_.size(); ++r) {
        if (rowStart_[r + 1] == rowStart_[r])
            continue;
        // Spans in a row are sorted and disjoint, so the first span holds the row's smallest left
        // and the last its largest right.
        left = std::min(left, spans_[rowStart_[r]].left);
        right = std::max(right, spans_[rowStart_[r + 1] - 1].right);
    }
    // Example: begin(10) with rows 10, 11 and 14 empty and rows 12 and 13 filled gives first 2,
    // top 12 and bottom 14.
    const int top = bounds_.top + static_cast<int>(first);
    bounds_ = {left, top, right, top + static_cast<int>(rowStart_.size() - 1)};
}

Region Region::fromRect(const Rect& rect)
{
    const Rect r = limited(rect);
    Region region;
    if (r.empty())
        return region;
    const std::size_t rows = static_cast<std::size_t>(r.height());
    // Every row holds the same single span, so rowStart_[i] is simply i.
    region.spans_.assign(rows, Span{r.left, r.right});
    region.rowStart_.resize(rows + 1);
    for (std::size_t i = 0; i <= rows; ++i)
        region.rowStart_[i] = static_cast<std::uint32_t>(i);
    region.bounds_ = r;
    return region;
}

Region Region::fromRects(std::span<const Rect> rects)
{
    int top = INT_MAX;
    int bottom = INT_MIN;
    std::vector<Rect> kept;
    kept.reserve(rects.size());
    for (const Rect& rect : rects) {
        const Rect r = limited(rect);
        if (r.empty())
            continue;
        kept.push_back(r);
        top = std::min(top, r.top);
        bottom = std::max(bottom, r.bottom);
    }
    Region region;
    if (top >= bottom)
        return region;
    // Bucket the rectangles' spans by row, then sort and merge each row.
    const std::size_t rows = static_cast<std::size_t>(bottom - top);
    // A counting sort. Example: one rectangle on rows 0 and 1 and another on rows 1 and 2 give
    // counts 1, 2, 1, which prefix sums turn into offsets 0, 1, 3, 4.
    std::vector<std::uint32_t> start(rows + 1, 0);
    for (const Rect& r : kept) {
        for (int y = r.top; y < r.bottom; ++y)
            ++start[static_cast<std::size_t>(y - top) + 1];
    }
    for (std::size_t i = 0; i < rows; ++i)
        start[i + 1] += start[i];
    std::vector<Span> bucket(start[rows]);
    // cursor holds the next free slot of each row.
    std::vector<std::uint32_t> cursor(start.begin(), start.end() - 1);
    for (const Rect& r : kept) {
        for (int y = r.top; y < r.bottom; ++y)
            bucket[cursor[static_cast<std::size_t>(y - top)]++] = {r.left, r.right};
    }
    region.begin(top);
    for (std::size_t i = 0; i < rows; ++i) {
        auto first = bucket.begin() + start[i];
        auto last = bucket.begin() + start[i + 1];
        // pushSpan merges only with the row's last span, so spans must arrive sorted by left;
        // touching or overlapping ones then merge, as [0,5) and [5,7) into [0,7).
        std::sort(first, last, [](Span a, Span b) { return a.left < b.left; });
        for (auto it = first; it != last; ++it)
            region.pushSpan(it->left, it->right);
        region.endRow();
    }
    // Rows between rectangles may be empty; finish also sets left and right of the bounds.
    region.finish();
    return region;
}

Region Region::fromPath(const Path& path)
{
    Region region;
    fromPath(path, region);
    return region;
}

void Region::fromPath(const Path& path, Region& out)
{
    // One rasterizer per thread keeps its buffers between calls.
    thread_local PathRasterizer rasterizer;
    rasterizer.rasterize(path, out);
}

template <class Keep>
Region Region::combine(const Region& a, const Region& b, int top, int bottom, Keep keep)
{
    Region out;
    if (top >= bottom)
        return out;
    out.begin(top);
    for (int y = top; y < bottom; ++y) {
        const auto ra = a.row(y);
        const auto rb = b.row(y);
        // Walk the span edges of both rows in order; keep tells from the two
        // inside states whether x lies in the result.
        std::size_t i = 0;
        std::size_t j = 0;
        const std::size_t na = ra.size() * 2;
        const std::size_t nb = rb.size() * 2;
        bool inA = false;
        bool inB = false;
        int start = 0;
        while (i < na || j < nb) {
            // Even edge indexes are a span's left, odd ones its right; an exhausted row yields
            // INT_MAX so the other row drains.
            const int xa = i < na ? (i % 2 ? ra[i / 2].right : ra[i / 2].left) : INT_MAX;
            const int xb = j < nb ? (j % 2 ? rb[j / 2].right : rb[j / 2].left) : INT_MAX;
            const int x = std::min(xa, xb);
            const bool was = keep(inA, inB);
            // Edges at the same x in both rows flip together before keep is asked again. Example:
            // union of [0,5) and [5,9): at x 5 the result stays inside, so one span [0,9) is
            // pushed.
            if (xa == x) {
                inA = !inA;
                ++i;
            }
            if (xb == x) {
                inB = !inB;
                ++j;
            }
            const bool now = keep(inA, inB);
            if (!was && now)
                start = x;
            else if (was && !now)
                out.pushSpan(start, x);
        }
        // Empty rows still close with endRow; finish trims them at the ends.
        out.endRow();
    }
    out.finish();
    return out;
}

Region Region::united(const Region& a, const Region& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    // Union covers the rows of both regions, intersection only the shared rows, subtraction only
    // a's rows.
    return combine(a, b, std::min(a.top(), b.top()), std::max(a.bottom(), b.bottom()),
                   [](bool x, bool y) { return x || y; });
}

Region Region::intersected(const Region& a, const Region& b)
{
    if (a.empty() || b.empty() || !a.bounds_.intersects(b.bounds_))
        return {};
    return combine(a, b, std::max(a.top(), b.top()), std::min(a.bottom(), b.bottom()),
                   [](bool x, bool y) { return x && y; });
}

Region Region::subtracted(const Region& a, const Region& b)
{
    if (a.empty() || b.empty() || !a.bounds_.intersects(b.bounds_))
        return a;
    return combine(a, b, a.top(), a.bottom(), [](bool x, bool y) { return x && !y; });
}

void Region::intersect(const Rect& r)
{
    if (r.empty() || !bounds_.intersects(r)) {
        clear();
        return;
    }
    if (r.left <= bounds_.left && r.right >= bounds_.right && r.top <= bounds_.top && r.bottom >= bounds_.bottom)
        return;
    Region out;
    const int top = std::max(r.top, bounds_.top);
    const int bottom = std::min(r.bottom, bounds_.bottom);
    out.begin(top);
    for (int y = top; y < bottom; ++y) {
        for (const Span& s : row(y))
            out.pushSpan(std::max(s.left, r.left), std::min(s.right, r.right));
        out.endRow();
    }
    out.finish();
    *this = std::move(out);
}

void Region::offset(int dx, int dy)
{
    if (empty())
        return;
    // Rows keep their order, so the rowStart_ offsets stay valid; dy changes only bounds_, and an
    // empty region keeps all-zero bounds.
    for (Span& s : spans_) {
        s.left += dx;
        s.right += dx;
    }
    bounds_ = bounds_.translated(dx, dy);
}

bool Region::contains(int x, int y) const
{
    const auto spans = row(y);
    // The last span that starts at or left of x.
    auto it = std::upper_bound(spans.begin(), spans.end(), x, [](int v, const Span& s) { return v < s.left; });
    return it != spans.begin() && x < std::prev(it)->right;
}

bool Region::intersects(const Rect& r) const
{
    const Rect common = bounds_.intersected(r);
    if (common.empty())
        return false;
    for (int y = common.top; y < common.bottom; ++y)
        for (const Span& s : row(y))
            if (s.left < r.right && s.right > r.left)
                return true;
    return false;
}

std::int64_t Region::area() const
{
    std::int64_t sum = 0;
    for (const Span& s : spans_)
        sum += s.right - s.left;
    return sum;
}

bool operator==(const Region& a, const Region& b)
{
    return a.bounds_ == b.bounds_ && a.rowStart_ == b.rowStart_ && a.spans_ == b.spans_;
}

}  // namespace tesselino
