/*
 * Turns field-picture pixels into view pixels at a zoom. Paint first works out, for each view
 * column, which field columns feed it and at what weights (TapsOf), and keeps them in columns_.
 * For each view row it does the same for field rows. It then fills the row by a plain copy at 1:1,
 * by PaintBlockRow when zoomed out by a whole factor up to kMaxBlock, or by PaintWeightedRow for
 * every other zoom, enlargements included. The row painters reuse the member buffers from call to
 * call. PaintFieldViewReference computes each view pixel on its own, without the tables.
 */
#include "game/play/FieldViewScaler.h"

#include <algorithm>
#include <cstdlib>

#include "game/play/RowSums.h"

namespace tesselino {

namespace {

// Writes one view pixel as blue, green and red in bytes 0 to 2, and sets a fourth byte to 0 when
// the view has one. Each value is cut to its low 8 bits, so callers must pass averages that
// already lie within 0..255.
void Store(std::uint8_t* p, int bytes, std::uint32_t b, std::uint32_t g, std::uint32_t r)
{
    p[0] = static_cast<std::uint8_t>(b);
    p[1] = static_cast<std::uint8_t>(g);
    p[2] = static_cast<std::uint8_t>(r);
    if (bytes == 4)
        p[3] = 0;
}

// Splits kOutside into its low, middle and high bytes, which Store writes as blue, green and red.
void StoreOutside(std::uint8_t* p, int bytes)
{
    Store(p, bytes, FieldViewScaler::kOutside & 0xFF, (FieldViewScaler::kOutside >> 8) & 0xFF,
          (FieldViewScaler::kOutside >> 16) & 0xFF);
}

// Blocks of n x n field pixels of 3 bytes to view pixels of 4, from the
// sums of their n rows (3 per field pixel). N is n where it is known when
// compiling, which turns the divisions into shifts; otherwise a division
// by multiplying, exact while the sums stay below 2^32 / (n n).
template <int N>
void AverageBlocksOf(const std::uint16_t* s, int n, std::size_t blocks, std::uint8_t* out)
{
    // A compile-time N replaces the runtime n, so the loop bounds and divisors below become
    // constants.
    if constexpr (N != 0)
        n = N;
    const std::uint32_t whole = static_cast<std::uint32_t>(n * n);
    // inverse is 2^32 / (n n) rounded down, plus one; multiplying by it and keeping the top 32
    // bits divides by n n. For n = 3, inverse = 477218589, and a rounded sum of 94 gives 94 x
    // 477218589 >> 32 = 10, the same as 94 / 9.
    const std::uint64_t inverse = (std::uint64_t{1} << 32) / whole + 1;
    // Adding half the divisor first rounds to the nearest value instead of down.
    const auto average = [&](std::uint32_t sum) {
        if constexpr (N != 0)
            return static_cast<std::uint8_t>((sum + N * N / 2) / (N * N));
        return static_cast<std::uint8_t>((sum + whole / 2) * inverse >> 32);
    };
    // s moves 3 n entries per block, which is the next n field pixels of 3 channels each; out
    // moves one 4-byte view pixel.
    for (std::size_t x = 0; x < blocks; ++x, s += 3 * n, out += 4) {
        std::uint32_t b = 0, g = 0, r = 0;
        // Each s entry already holds the sum over the block's n rows, so adding across n columns
        // gives the channel sums of the whole n x n block.
        for (int j = 0; j < n; ++j) {
            b += s[3 * j];
            g += s[3 * j + 1];
            r += s[3 * j + 2];
        }
        out[0] = average(b);
        out[1] = average(g);
        out[2] = average(r);
        out[3] = 0;
    }
}

// Picks a specialised version for block sides 2 and 4, and the multiply-based division for any
// other side.
void AverageBlocks(const std::uint16_t* s, int n, std::size_t blocks, std::uint8_t* out)
{
    switch (n) {
    case 2: AverageBlocksOf<2>(s, n, blocks, out); break;
    case 4: AverageBlocksOf<4>(s, n, blocks, out); break;
    default: AverageBlocksOf<0>(s, n, blocks, out); break;
    }
}

}  // namespace

// Lists the field pixels along one axis that feed view index viewIndex, with weights that add up
// to total. Pixels beyond the field are dropped, and only at either end, so the kept ones are
// consecutive from first. count is 0 when none lie inside.
FieldViewScaler::Taps FieldViewScaler::TapsOf(Zoom zoom, int scroll, int viewIndex, int fieldSize)
{
    Taps t;
    // Field pixel f at weight w, unless it lies beyond the field or weighs nothing.
    const auto add = [&t, fieldSize](long long f, long long w) {
        if (f < 0 || f >= fieldSize || w <= 0)
            return;
        if (t.count == 0)
            t.first = static_cast<int>(f);
        t.weight[t.count++] = static_cast<std::uint8_t>(w);
        t.total += static_cast<int>(w);
    };
    if (zoom.Identity()) {
        // 1:1: the field pixel under the view pixel.
        add(static_cast<long long>(scroll) + viewIndex, 1);
        return t;
    }
    if (zoom.Num > zoom.Den) {
        // Zoomed in: the two field pixels whose centres lie either side of
        // the view pixel's centre, in units of 1/(2 num) field pixel.
        const long long twoNum = 2LL * zoom.Num;
        // Example at num 2, den 1, viewIndex 0: centre = 1 in quarters of a field pixel and under
        // = scroll; then u = -1, i = -1 and frac = 3, so field pixel scroll - 1 weighs 1 and
        // scroll weighs 3, out of 4.
        const long long centre = (2LL * viewIndex + 1) * zoom.Den;
        const long long under = scroll + static_cast<long long>(Zoom::FloorDiv(centre, twoNum));
        // A view pixel whose centre falls outside the field gets no taps even when a neighbouring
        // field pixel lies inside, so Paint shows kOutside there.
        if (under < 0 || under >= fieldSize)
            return t;
        // u is the centre measured from the centre of field pixel 0, which lies at num; i is the
        // field pixel whose centre is at or before it, and frac is how far beyond that centre the
        // view pixel's centre lies.
        const long long u = centre - zoom.Num;
        const long long i = Zoom::FloorDiv(u, twoNum);
        const long long frac = u - i * twoNum;
        add(scroll + i, twoNum - frac);
        // When frac is 0 this second pixel weighs nothing, and add drops it.
        add(scroll + i + 1, frac);
        return t;
    }
    // In units of 1/num field pixel, relative to the scroll position: the
    // view pixel covers [a, a + den), field pixel i covers [i num, i num + num).
    const long long a = static_cast<long long>(viewIndex) * zoom.Den;
    const long long b = a + zoom.Den;
    // Example at num 2, den 3, viewIndex 1: a = 3 and b = 6. Field pixel 1 covers [2, 4) and
    // shares 1; pixel 2 covers [4, 6) and shares 2. The weights are therefore 1 and 2, with total
    // 3.
    for (long long i = a / zoom.Num; i * zoom.Num < b; ++i)
        add(scroll + i, std::min(b, (i + 1) * zoom.Num) - std::max(a, i * zoom.Num));
    return t;
}

void FieldViewScaler::Paint(const Picture& field, Zoom zoom, Point scroll, Picture& view, Rect part)
{
    part = part.intersected({0, 0, view.width(), view.height()});
    if (part.empty())
        return;
    const int fBytes = field.bytesPerPixel(), vBytes = view.bytesPerPixel();
    // Column taps depend only on x, so they are computed once per call and shared by every row. lo
    // and hi bound the field columns any of them reads, and stay crossed (hi <= lo) when no column
    // reaches the field.
    columns_.resize(static_cast<std::size_t>(part.width()));
    int lo = field.width(), hi = 0;
    for (int x = part.left; x < part.right; ++x) {
        Taps& t = columns_[static_cast<std::size_t>(x - part.left)];
        t = TapsOf(zoom, scroll.x, x, field.width());
        if (t.count) {
            lo = std::min(lo, t.first);
            hi = std::max(hi, t.first + t.count);
        }
    }
    // At 1:1 each tap is a single field pixel, so its first three bytes are copied without
    // arithmetic.
    if (zoom.Identity()) {
        for (int y = part.top; y < part.bottom; ++y) {
            const Taps row = TapsOf(zoom, scroll.y, y, field.height());
            std::uint8_t* out = view.row(y) + part.left * vBytes;
            const std::uint8_t* in = row.count ? field.row(row.first) : nullptr;
            for (const Taps& c : columns_) {
                if (in && c.count) {
                    const std::uint8_t* p = in + c.first * fBytes;
                    Store(out, vBytes, p[0], p[1], p[2]);
                } else {
                    StoreOutside(out, vBytes);
                }
                out += vBytes;
            }
        }
        return;
    }
    for (int y = part.top; y < part.bottom; ++y) {
        const Taps row = TapsOf(zoom, scroll.y, y, field.height());
        std::uint8_t* out = view.row(y) + part.left * vBytes;
        // A row with no field rows, or a part lying wholly beside the field, is filled with
        // kOutside.
        if (row.count == 0 || hi <= lo) {
            for (int x = part.left; x < part.right; ++x, out += vBytes)
                StoreOutside(out, vBytes);
        } else if (zoom.Num == 1 && zoom.Den <= kMaxBlock) {
            PaintBlockRow(field, zoom.Den, row, lo, hi, out, vBytes);
        } else {
            PaintWeightedRow(field, row, lo, hi, out, vBytes);
        }
    }
}

// Works in two separable passes: each field column in [lo, hi) is first weighted over the row
// taps, then each view column weights those column sums. Dividing by column total times row total,
// with rounding, gives the average. At 2x with row and column weights 1 and 3, the four field
// pixels weigh 1, 3, 3 and 9 out of 16.
void FieldViewScaler::PaintWeightedRow(const Picture& field, const Taps& row, int lo, int hi, std::uint8_t* out,
                                       int vBytes)
{
    // The weighted column sums of the field rows, then the weighted sums of
    // those along the row.
    const int fBytes = field.bytesPerPixel();
    // sums_ is indexed from field column lo with three channels per column; assign also clears the
    // previous row's sums.
    sums_.assign(static_cast<std::size_t>(hi - lo) * 3, 0u);
    for (int k = 0; k < row.count; ++k) {
        const std::uint32_t w = row.weight[k];
        const std::uint8_t* p = field.row(row.first + k) + lo * fBytes;
        std::uint32_t* s = sums_.data();
        for (int x = lo; x < hi; ++x, p += fBytes, s += 3) {
            s[0] += w * p[0];
            s[1] += w * p[1];
            s[2] += w * p[2];
        }
    }
    for (const Taps& c : columns_) {
        // A column with no taps lies beyond the field.
        if (c.count == 0) {
            StoreOutside(out, vBytes);
            out += vBytes;
            continue;
        }
        std::uint32_t b = 0, g = 0, r = 0;
        // Taps are consecutive, so this column's sums start at first - lo and run for count
        // columns.
        const std::uint32_t* s = sums_.data() + static_cast<std::size_t>(c.first - lo) * 3;
        for (int j = 0; j < c.count; ++j, s += 3) {
            b += c.weight[j] * s[0];
            g += c.weight[j] * s[1];
            r += c.weight[j] * s[2];
        }
        const std::uint32_t total = static_cast<std::uint32_t>(c.total * row.total);
        Store(out, vBytes, (b + total / 2) / total, (g + total / 2) / total, (r + total / 2) / total);
        out += vBytes;
    }
}

// rowSums_ is filled once per row and read as one 16-bit sum per field byte, starting at column
// lo. Each view column adds its count columns of those sums and divides by the number of field
// pixels it covers, so a block cut by the field's edge averages only the part inside.
void FieldViewScaler::PaintBlockRow(const Picture& field, int n, const Taps& row, int lo, int hi, std::uint8_t* out,
                                    int vBytes)
{
    const int fBytes = field.bytesPerPixel();
    rows_.clear();
    for (int k = 0; k < row.count; ++k)
        rows_.push_back(field.row(row.first + k) + lo * fBytes);
    const std::size_t bytes = static_cast<std::size_t>(hi - lo) * static_cast<std::size_t>(fBytes);
    rowSums_.resize(bytes);
    SumRows(rows_.data(), row.count, bytes, rowSums_.data());
    const std::size_t columns = columns_.size();
    for (std::size_t i = 0; i < columns;) {
        // A run of whole blocks, side by side in the field, goes at once.
        std::size_t end = i;
        // A run grows while the row and each column have all n taps, that is, while blocks are
        // whole n x n. Consecutive view columns at num 1 cover consecutive field blocks, so the
        // run's sums lie back to back.
        while (row.count == n && end < columns && columns_[end].count == n)
            ++end;
        // The batched path reads 3 entries per field pixel and writes 4 bytes per view pixel, so
        // it is taken only for those layouts; any other layout goes one column at a time.
        if (end > i && fBytes == 3 && vBytes == 4) {
            const std::uint16_t* s = rowSums_.data() + static_cast<std::size_t>(columns_[i].first - lo) * 3;
            AverageBlocks(s, n, end - i, out);
            out += (end - i) * 4;
            i = end;
            continue;
        }
        const Taps& c = columns_[i++];
        if (c.count == 0) {
            StoreOutside(out, vBytes);
            out += vBytes;
            continue;
        }
        std::uint32_t b = 0, g = 0, r = 0;
        // Here the stride is fBytes, so only the first three bytes of each field pixel are summed,
        // whatever its size.
        const std::uint16_t* s = rowSums_.data() + static_cast<std::size_t>(c.first - lo) * fBytes;
        for (int j = 0; j < c.count; ++j, s += fBytes) {
            b += s[0];
            g += s[1];
            r += s[2];
        }
        // Example at den 4: a whole block sums 16 pixels, while one cut to 2 columns by the
        // field's edge divides by 8.
        const std::uint32_t total = static_cast<std::uint32_t>(c.count * row.count);
        Store(out, vBytes, (b + total / 2) / total, (g + total / 2) / total, (r + total / 2) / total);
        out += vBytes;
    }
}

namespace {

// One enlarged view pixel on its own: its centre in units of 1/(2 num)
// field pixel, and the four field pixels around it weighted by nearness;
// those beyond the field drop out.
std::uint32_t BilinearReference(const Picture& field, Zoom zoom, Point scroll, int x, int y)
{
    const long long unit = 2LL * zoom.Num;
    // Unlike TapsOf, positions are measured from the field's origin, so the scroll is added in the
    // same units.
    const long long cx = (2LL * x + 1) * zoom.Den + unit * scroll.x;
    const long long cy = (2LL * y + 1) * zoom.Den + unit * scroll.y;
    if (cx < 0 || cy < 0 || cx >= unit * field.width() || cy >= unit * field.height())
        return FieldViewScaler::kOutside;
    // The field pixel centres at or before the view pixel's centre.
    const long long left = Zoom::FloorDiv(cx - zoom.Num, unit), top = Zoom::FloorDiv(cy - zoom.Num, unit);
    std::uint64_t sum[3] = {}, total = 0;
    for (long long fy = top; fy <= top + 1; ++fy) {
        for (long long fx = left; fx <= left + 1; ++fx) {
            if (fx < 0 || fy < 0 || fx >= field.width() || fy >= field.height())
                continue;
            // On each axis a field pixel weighs unit minus its centre's distance from the view
            // centre; the two neighbours' weights add up to unit, like TapsOf's split.
            const long long wx = unit - std::abs(cx - (fx * unit + zoom.Num));
            const long long wy = unit - std::abs(cy - (fy * unit + zoom.Num));
            if (wx <= 0 || wy <= 0)
                continue;
            const std::uint32_t c = field.pixel(static_cast<int>(fx), static_cast<int>(fy));
            const auto w = static_cast<std::uint64_t>(wx * wy);
            for (int ch = 0; ch < 3; ++ch)
                sum[ch] += w * ((c >> (8 * ch)) & 0xFF);
            total += w;
        }
    }
    // Channels are packed back low byte first, in the order they were read.
    std::uint32_t out = 0;
    for (int ch = 0; ch < 3; ++ch)
        out |= static_cast<std::uint32_t>((sum[ch] + total / 2) / total) << (8 * ch);
    return out;
}

}  // namespace

// Computes each view pixel from scratch with 64-bit sums, following the same three cases as Paint.
void PaintFieldViewReference(const Picture& field, Zoom zoom, Point scroll, Picture& view, Rect part)
{
    part = part.intersected({0, 0, view.width(), view.height()});
    for (int y = part.top; y < part.bottom; ++y) {
        for (int x = part.left; x < part.right; ++x) {
            if (zoom.Identity()) {
                const long long fx = static_cast<long long>(scroll.x) + x;
                const long long fy = static_cast<long long>(scroll.y) + y;
                const bool inside = fx >= 0 && fy >= 0 && fx < field.width() && fy < field.height();
                view.setPixel(
                    x, y, inside ? field.pixel(static_cast<int>(fx), static_cast<int>(fy)) : FieldViewScaler::kOutside);
                continue;
            }
            if (zoom.Num > zoom.Den) {
                view.setPixel(x, y, BilinearReference(field, zoom, scroll, x, y));
                continue;
            }
            // The view pixel's square in units of 1/num field pixel; every
            // field pixel weighs by the area it shares with it.
            std::uint64_t sum[3] = {}, total = 0;
            const long long ax = static_cast<long long>(x) * zoom.Den, ay = static_cast<long long>(y) * zoom.Den;
            // The loops begin one field pixel early; any pixel sharing no area gets a non-positive
            // overlap and is skipped.
            for (long long j = ay / zoom.Num - 1; j * zoom.Num < ay + zoom.Den; ++j) {
                for (long long i = ax / zoom.Num - 1; i * zoom.Num < ax + zoom.Den; ++i) {
                    const long long fx = scroll.x + i, fy = scroll.y + j;
                    if (fx < 0 || fy < 0 || fx >= field.width() || fy >= field.height())
                        continue;
                    const long long wx = std::min(ax + zoom.Den, (i + 1) * zoom.Num) - std::max(ax, i * zoom.Num);
                    const long long wy = std::min(ay + zoom.Den, (j + 1) * zoom.Num) - std::max(ay, j * zoom.Num);
                    if (wx <= 0 || wy <= 0)
                        continue;
                    const std::uint32_t c = field.pixel(static_cast<int>(fx), static_cast<int>(fy));
                    const std::uint64_t w = static_cast<std::uint64_t>(wx * wy);
                    sum[0] += w * (c & 0xFF);
                    sum[1] += w * ((c >> 8) & 0xFF);
                    sum[2] += w * ((c >> 16) & 0xFF);
                    total += w;
                }
            }
            // No field pixel overlaps, so the view pixel lies wholly beyond the field.
            if (total == 0) {
                view.setPixel(x, y, FieldViewScaler::kOutside);
                continue;
            }
            const auto avg = [&](int ch) { return static_cast<std::uint32_t>((sum[ch] + total / 2) / total); };
            view.setPixel(x, y, avg(0) | avg(1) << 8 | avg(2) << 16);
        }
    }
}

}  // namespace tesselino
