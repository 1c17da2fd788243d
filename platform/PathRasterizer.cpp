/*
 * Fills a Region from a flattened path with the nonzero winding rule. Each non-horizontal edge
 * covers the rows whose pixel centres it spans. A counting pass sizes one flat crossing array
 * split by row, an integer DDA writes each edge's crossing pixel into its rows, and each row is
 * then sorted and scanned for spans. The member buffers are reused from call to call.
 */
#include "platform/PathRasterizer.h"

#include "platform/Path.h"

#include <algorithm>
#include <climits>

namespace tesselino {

namespace {

constexpr std::int64_t kOne = FlatPath::kFixedOne;
constexpr std::int64_t kHalf = kOne / 2;

// Division truncates toward zero, so a negative inexact quotient is lowered by one: floorDiv(-7,
// 2) gives -4, not -3.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)  // b > 0
{
    std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

std::int64_t ceilDiv(std::int64_t a, std::int64_t b)  // b > 0
{
    return -floorDiv(-a, b);
}

// First row whose pixel-centre line lies at or below fixed-point y.
int firstRowAtOrBelow(std::int64_t y)
{
    // ceil((y - half) / one), with an arithmetic shift as the floor.
    return static_cast<int>(-((kHalf - y) >> FlatPath::kFixedShift));
}

}  // namespace

void PathRasterizer::coveredRows(FixedPoint a, FixedPoint b, int& first, int& last)
{
    const std::int32_t top = std::min(a.y, b.y);
    const std::int32_t bottom = std::max(a.y, b.y);
    first = firstRowAtOrBelow(top);
    last = firstRowAtOrBelow(bottom);
}

int PathRasterizer::crossingPixel(FixedPoint a, FixedPoint b, int y)
{
    if (b.y < a.y)
        std::swap(a, b);
    const std::int64_t dy = std::int64_t{b.y} - a.y;
    const std::int64_t dx = std::int64_t{b.x} - a.x;
    const std::int64_t yc = std::int64_t{y} * kOne + kHalf;
    // Crossing x = a.x + (yc - a.y) * dx / dy; the pixel is ceil(x / 256 - 1/2).
    return static_cast<int>(ceilDiv((a.x - kHalf) * dy + (yc - a.y) * dx, kOne * dy));
}

void PathRasterizer::rasterize(const Path& path, Region& out)
{
    flat_.assign(path);
    rasterize(flat_, out);
}

void PathRasterizer::rasterize(const FlatPath& flat, Region& out)
{
    edges_.clear();
    int minRow = INT_MAX;
    int maxRow = INT_MIN;
    const auto& pts = flat.points();
    std::uint32_t figureStart = 0;
    for (std::uint32_t figureEnd : flat.figureEnds()) {
        for (std::uint32_t i = figureStart; i < figureEnd; ++i) {
            FixedPoint a = pts[i];
            // The last point joins back to figureStart, which closes every figure.
            FixedPoint b = pts[i + 1 < figureEnd ? i + 1 : figureStart];
            if (a.y == b.y)
                continue;
            // The edge is always stored top end first, so both directions of
            // a shared edge give identical crossings.
            int dir = 1;
            if (b.y < a.y) {
                std::swap(a, b);
                dir = -1;
            }
            const int first = firstRowAtOrBelow(a.y);
            const int last = firstRowAtOrBelow(b.y);
            // An edge lying wholly between two adjacent pixel centres crosses no row.
            if (first >= last)
                continue;
            edges_.push_back({a.x, a.y, std::int64_t{b.x} - a.x, std::int64_t{b.y} - a.y, first, last, dir});
            minRow = std::min(minRow, first);
            maxRow = std::max(maxRow, last);
        }
        figureStart = figureEnd;
    }
    // A path with no crossing edge, or no points at all, leaves an empty Region.
    if (edges_.empty()) {
        out.clear();
        return;
    }

    // Count crossings per row (a difference array turned into offsets).
    const std::size_t rows = static_cast<std::size_t>(maxRow - minRow);
    // A difference array: +1 at an edge's first row and -1 at its last. The running sum gives each
    // row's crossing count and is replaced by that row's start offset. Edges over rows 0..2 and
    // 1..2 give counts 1, 2, 2 and offsets 0, 1, 3, 5.
    rowBegin_.assign(rows + 1, 0);
    for (const Edge& e : edges_) {
        ++rowBegin_[static_cast<std::size_t>(e.firstRow - minRow)];
        --rowBegin_[static_cast<std::size_t>(e.lastRow - minRow)];
    }
    std::uint32_t active = 0;
    std::uint32_t total = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        active += rowBegin_[r];
        rowBegin_[r] = total;
        total += active;
    }
    rowBegin_[rows] = total;
    crossings_.resize(total);
    // cursor_ holds each row's next free slot and moves on as crossings are written.
    cursor_.assign(rowBegin_.begin(), rowBegin_.end() - 1);

    // Step each edge down its rows with an exact integer DDA:
    // pixel = ceil(num / den), kept as q * den - r with 0 <= r < den.
    for (const Edge& e : edges_) {
        const std::int64_t den = kOne * e.dy;
        const std::int64_t yc = std::int64_t{e.firstRow} * kOne + kHalf;
        const std::int64_t num = (e.x - kHalf) * e.dy + (yc - e.y) * e.dx;
        std::int64_t q = ceilDiv(num, den);
        std::int64_t r = q * den - num;
        std::uint32_t* cursor = cursor_.data() + (e.firstRow - minRow);
        crossings_[(*cursor)++] = {static_cast<int>(q), e.dir};
        if (e.lastRow - e.firstRow == 1)
            continue;
        const std::int64_t step = kOne * e.dx;
        // Each row down adds kOne * dx to num. Splitting that step into stepQ * den + stepR with 0
        // <= stepR < den lets q and r follow ceil(num / den) with one addition and at most one
        // borrow, without dividing again.
        const std::int64_t stepQ = floorDiv(step, den);
        const std::int64_t stepR = step - stepQ * den;
        for (int y = e.firstRow + 1; y < e.lastRow; ++y) {
            ++cursor;
            q += stepQ;
            r -= stepR;
            if (r < 0) {
                r += den;
                ++q;
            }
            crossings_[(*cursor)++] = {static_cast<int>(q), e.dir};
        }
    }

    out.begin(minRow);
    for (std::size_t row = 0; row < rows; ++row) {
        Crossing* first = crossings_.data() + rowBegin_[row];
        Crossing* last = crossings_.data() + rowBegin_[row + 1];
        if (last - first > 16) {
            std::sort(first, last, [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        } else {
            for (Crossing* i = first + 1; i < last; ++i) {
                const Crossing c = *i;
                Crossing* j = i;
                for (; j > first && (j - 1)->x > c.x; --j)
                    *j = *(j - 1);
                *j = c;
            }
        }
        // A span opens where the winding number leaves zero and closes where it returns to zero.
        // Overlapping figures of the same direction therefore merge, and an inner figure of the
        // opposite direction cuts a hole.
        int winding = 0;
        int start = 0;
        for (Crossing* c = first; c < last; ++c) {
            const int before = winding;
            winding += c->dir;
            if (before == 0)
                start = c->x;
            else if (winding == 0)
                out.pushSpan(start, c->x);
        }
        // endRow runs for every row from minRow up, whether or not it has a span.
        out.endRow();
    }
    out.finish();
}

}  // namespace tesselino
