#pragma once
// A set of pixels, stored as sorted horizontal spans per row. A pixel (x, y)
// belongs to a region made from a path exactly when its centre
// (x + 0.5, y + 0.5) is inside the path under the nonzero winding rule, so
// masks, clips and hit tests made from the same path agree. Two outlines
// that share an edge traced in opposite directions split the pixels along it
// exactly.
//
// Spans within a row are sorted, non-empty, and neither overlap nor touch;
// the first and last stored rows are not empty. That form is unique, so
// equal pixel sets compare equal.
#include "platform/Geometry.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tesselino {

class Path;
class PathRasterizer;

// Pixels left .. right - 1 of one row.
struct Span {
    int left = 0;
    int right = 0;
    friend bool operator==(Span, Span) = default;
};

class Region {
public:
    Region() = default;  // empty

    // Rectangles are limited to +-Path::kCoordinateLimit.
    static Region fromRect(const Rect& r);
    // The union of many rectangles, built in one pass.
    static Region fromRects(std::span<const Rect> rects);
    // The inside of path's figures (nonzero winding, pixel centres).
    static Region fromPath(const Path& path);
    // As fromPath, reusing out's storage.
    static void fromPath(const Path& path, Region& out);

    static Region united(const Region& a, const Region& b);
    static Region intersected(const Region& a, const Region& b);
    static Region subtracted(const Region& a, const Region& b);

    void unite(const Region& other) { *this = united(*this, other); }
    void intersect(const Region& other) { *this = intersected(*this, other); }
    void intersect(const Rect& r);
    void offset(int dx, int dy);
    void clear();

    bool empty() const { return spans_.empty(); }
    // The smallest rectangle holding every pixel; all zero when empty.
    const Rect& bounds() const { return bounds_; }
    bool contains(int x, int y) const;
    bool intersects(const Rect& r) const;
    // Number of pixels.
    std::int64_t area() const;

    // Rows top() .. bottom() - 1 are stored; row(y) is empty outside them.
    int top() const { return bounds_.top; }
    int bottom() const { return bounds_.bottom; }
    std::span<const Span> row(int y) const
    {
        if (y < bounds_.top || y >= bounds_.bottom)
            return {};
        const std::size_t i = static_cast<std::size_t>(y - bounds_.top);
        return {spans_.data() + rowStart_[i], spans_.data() + rowStart_[i + 1]};
    }
    // Calls f(y, span) for every span, top to bottom, left to right.
    template <class F>
    void forEachSpan(F&& f) const
    {
        for (int y = bounds_.top; y < bounds_.bottom; ++y)
            for (const Span& s : row(y))
                f(y, s);
    }

    friend bool operator==(const Region& a, const Region& b);

private:
    friend class PathRasterizer;
    template <class Keep>
    static Region combine(const Region& a, const Region& b, int top, int bottom, Keep keep);

    // Building: begin(top), then per row pushSpan... and endRow(), then finish().
    void begin(int top);
    void pushSpan(int left, int right)
    {
        if (left >= right)
            return;
        if (spans_.size() > rowStart_.back() && spans_.back().right >= left) {
            if (right > spans_.back().right)
                spans_.back().right = right;
            return;
        }
        spans_.push_back({left, right});
    }
    void endRow() { rowStart_.push_back(static_cast<std::uint32_t>(spans_.size())); }
    void finish();

    std::vector<std::uint32_t> rowStart_;  // rows + 1 offsets into spans_
    std::vector<Span> spans_;
    Rect bounds_{};
};

}  // namespace tesselino
