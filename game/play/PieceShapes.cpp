/*
 * Caches each piece's traced shape and a packed list of its spans cut to the box, then draws,
 * masks or lists the piece by walking those spans. Ensure is the one way in: it checks the number,
 * grows entries_, traces again when the cell size or edges changed and appends the packed spans to
 * boxSpans_. The drawing paths clip box rows and columns to the target and the sheet in 64-bit
 * arithmetic. They then copy whole runs or only the parts inside a clip region.
 */
#include "game/play/PieceShapes.h"

#include <algorithm>

#include "game/engine/PieceOutline.h"
#include "game/play/PixelRuns.h"

namespace tesselino {

namespace {

bool ValidPiece(const GameState& game, int pieceNo)
{
    return pieceNo >= 1 && pieceNo <= game.PieceCount;
}

std::array<std::int32_t, 4> EdgesOf(const PieceRecord& p)
{
    return {p.EdgeTop, p.EdgeRight, p.EdgeBottom, p.EdgeLeft};
}

// Clamps a 64-bit coordinate into int range for comparisons with picture
// sizes; values that far out are outside every picture anyway.
int Clamp(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30));
}

}  // namespace

void PieceShapes::OutlineShape(const GameState& game, int pieceNo, Region& out)
{
    // The default tracer: the engine's outline region with the box at (0, 0).
    PieceRegion(game, pieceNo, 0, 0, out);
}

void PieceShapes::Forget()
{
    entries_.clear();
    boxSpans_.clear();
}

const PieceShapes::Entry* PieceShapes::Ensure(const GameState& game, int pieceNo)
{
    if (!ValidPiece(game, pieceNo))
        return nullptr;
    // Sized to PieceCount + 1 so every valid piece number indexes directly.
    if (entries_.size() <= static_cast<std::size_t>(game.PieceCount))
        entries_.resize(static_cast<std::size_t>(game.PieceCount) + 1);
    Entry& e = entries_[static_cast<std::size_t>(pieceNo)];
    const PieceRecord& p = game.Pieces[pieceNo];
    // A kept entry counts only while the cell size and all four edges match those it was traced
    // with.
    if (e.traced && e.segmentSize == game.SegmentSize && e.edges[0] == p.EdgeTop && e.edges[1] == p.EdgeRight &&
        e.edges[2] == p.EdgeBottom && e.edges[3] == p.EdgeLeft)
        return &e;
    tracer_(game, pieceNo, e.shape);
    e.traced = true;
    e.segmentSize = game.SegmentSize;
    e.edges = EdgesOf(p);
    // Clamped to 255 so every span end fits a byte; a negative box size gives no rows.
    const int b = std::clamp(game.PieceBoxSize(), 0, 255);
    const Rect bounds = e.shape.bounds();
    e.withinBox = e.shape.empty() || (bounds.left >= 0 && bounds.top >= 0 && bounds.right <= b && bounds.bottom <= b);
    // A new trace appends a fresh block; an entry's older block stays unused in boxSpans_ until
    // Forget.
    e.boxSpans = boxSpans_.size();
    for (int j = 0; j < b; ++j) {
        const std::size_t countAt = boxSpans_.size();
        // Every box row gets a count byte, even with no spans, so walks can step row by row. E.g.
        // with b = 40, spans [-3, 5) and [10, 300) store count 2, then 0, 5, 10, 40.
        boxSpans_.push_back(0);
        for (const Span& span : e.shape.row(j)) {
            const int left = std::max(span.left, 0), right = std::min(span.right, b);
            if (left >= right)
                continue;
            ++boxSpans_[countAt];
            boxSpans_.push_back(static_cast<std::uint8_t>(left));
            boxSpans_.push_back(static_cast<std::uint8_t>(right));
        }
    }
    return &e;
}

const Region& PieceShapes::Shape(const GameState& game, int pieceNo)
{
    const Entry* e = Ensure(game, pieceNo);
    return e ? e->shape : none_;
}

bool PieceShapes::Contains(const GameState& game, int pieceNo, int x, int y)
{
    const int b = game.PieceBoxSize();
    return x >= 0 && y >= 0 && x < b && y < b && Shape(game, pieceNo).contains(x, y);
}

template <class F>
void PieceShapes::ForEachBoxRun(const Entry& e, int left, int right, int top, int bottom, F&& f) const
{
    const std::uint8_t* spans = boxSpans_.data() + e.boxSpans;
    for (int j = 0; j < bottom; ++j) {
        const int count = *spans++;
        const std::uint8_t* row = spans;
        spans += 2 * count;
        // Rows above top are still stepped over to reach later rows; rows from bottom on are never
        // read.
        if (j < top)
            continue;
        for (int i = 0; i < count; ++i) {
            const int l = std::max<int>(row[2 * i], left);
            const int r = std::min<int>(row[2 * i + 1], right);
            if (l < r)
                f(j, l, r);
        }
    }
}

bool PieceShapes::AppendBoxRuns(const GameState& game, int pieceNo, int x, int y, std::vector<Rect>& out)
{
    const Entry* e = Ensure(game, pieceNo);
    if (!e)
        return false;
    const int b = std::clamp(game.PieceBoxSize(), 0, 255);
    ForEachBoxRun(*e, 0, b, 0, b, [&](int j, int l, int r) { out.push_back({x + l, y + j, x + r, y + j + 1}); });
    // The runs are appended even when false; only the pixels outside the box are missing.
    return e->withinBox;
}

void PieceShapes::DrawFromSheet(const GameState& game, Picture& target, int pieceNo, int x, int y, const Region* clip)
{
    const Entry* e = Ensure(game, pieceNo);
    if (!e || target.empty())
        return;
    const Picture& sheet = game.PieceSheet;
    const int b = std::clamp(game.PieceBoxSize(), 0, 255);
    // In long long so column times SegmentSize cannot overflow int.
    const long long sheetX = static_cast<long long>(game.Pieces[pieceNo].Column) * game.SegmentSize;
    const long long sheetY = static_cast<long long>(game.Pieces[pieceNo].Row) * game.SegmentSize;
    // The part of the box that lands inside the target and reads inside the sheet.
    const int boxLeft = Clamp(std::max({0LL, -static_cast<long long>(x), -sheetX}));
    const int boxRight = Clamp(
        std::min({static_cast<long long>(b), target.width() - static_cast<long long>(x), sheet.width() - sheetX}));
    const int boxTop = Clamp(std::max({0LL, -static_cast<long long>(y), -sheetY}));
    const int boxBottom = Clamp(
        std::min({static_cast<long long>(b), target.height() - static_cast<long long>(y), sheet.height() - sheetY}));
    if (boxLeft >= boxRight || boxTop >= boxBottom)
        return;
    const int dBytes = target.bytesPerPixel();
    const int sBytes = sheet.bytesPerPixel();
    // Box corner in the target and in the sheet; the box columns used keep
    // every address inside both pictures.
    // (Offsets, not pointers: the corner itself may lie outside a picture.)
    const std::ptrdiff_t dCorner =
        static_cast<std::ptrdiff_t>(y) * target.stride() + static_cast<std::ptrdiff_t>(x) * dBytes;
    const std::ptrdiff_t sCorner = sheetY * sheet.stride() + sheetX * sBytes;
    std::uint8_t* const d = target.data();
    const std::uint8_t* const src = sheet.data();
    // Same pixel size and no clip: each run is one byte copy.
    if (!clip && dBytes == sBytes) {
        ForEachBoxRun(*e, boxLeft, boxRight, boxTop, boxBottom, [&](int j, int l, int r) {
            CopyBytes(d + dCorner + j * target.stride() + l * dBytes, src + sCorner + j * sheet.stride() + l * sBytes,
                      static_cast<std::size_t>(r - l) * dBytes);
        });
        return;
    }
    ForEachBoxRun(*e, boxLeft, boxRight, boxTop, boxBottom, [&](int j, int l, int r) {
        const auto copy = [&](int from, int to) {  // box columns
            // Copies to - from pixels, passing each picture's pixel size.
            CopyRun(d + dCorner + j * target.stride() + from * dBytes, dBytes,
                    src + sCorner + j * sheet.stride() + from * sBytes, sBytes, to - from);
        };
        if (!clip) {
            copy(l, r);
            return;
        }
        // Clip spans of target row y + j, shifted into box columns by - x. The loop stops at the
        // first span starting at or beyond the run's end, relying on the row's spans being in
        // order.
        for (const Span& c : clip->row(y + j)) {
            if (c.left - x >= r)
                break;
            const int from = std::max(l, c.left - x), to = std::min(r, c.right - x);
            if (from < to)
                copy(from, to);
        }
    });
}

void PieceShapes::PaintMask(const GameState& game, Picture& target, int pieceNo, int x, int y, bool insideBox)
{
    const Entry* e = Ensure(game, pieceNo);
    if (!e || target.empty())
        return;
    const int bytes = target.bytesPerPixel();
    // The box walk serves both a request to stay inside the box and a shape that lies in its box
    // anyway.
    if (insideBox || e->withinBox) {
        const int b = std::clamp(game.PieceBoxSize(), 0, 255);
        const int left = Clamp(std::max(0LL, -static_cast<long long>(x)));
        const int right = Clamp(std::min(static_cast<long long>(b), target.width() - static_cast<long long>(x)));
        const int top = Clamp(std::max(0LL, -static_cast<long long>(y)));
        const int bottom = Clamp(std::min(static_cast<long long>(b), target.height() - static_cast<long long>(y)));
        if (left >= right || top >= bottom)
            return;
        const std::ptrdiff_t corner =
            static_cast<std::ptrdiff_t>(y) * target.stride() + static_cast<std::ptrdiff_t>(x) * bytes;
        ForEachBoxRun(*e, left, right, top, bottom, [&](int j, int l, int r) {
            ClearRun(target.data() + corner + j * target.stride() + l * bytes, bytes, r - l);
        });
        return;
    }
    // A shape reaching out of its box: the whole region, cut to the target.
    const Region& shape = e->shape;
    // Rows run from the shape's top, but never above target row 0, to its bottom or the target's
    // last row. Columns are cut to the target span by span.
    const int top = Clamp(std::max<long long>(shape.top(), -static_cast<long long>(y)));
    const int bottom = Clamp(std::min<long long>(shape.bottom(), target.height() - static_cast<long long>(y)));
    for (int j = top; j < bottom; ++j) {
        std::uint8_t* row = target.row(y + j);
        for (const Span& s : shape.row(j)) {
            const long long left = std::max(0LL, static_cast<long long>(s.left) + x);
            const long long right =
                std::min(static_cast<long long>(target.width()), static_cast<long long>(s.right) + x);
            if (left < right)
                ClearRun(row + left * bytes, bytes, static_cast<int>(right - left));
        }
    }
}

}  // namespace tesselino
