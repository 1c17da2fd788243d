#include "game/play/PieceShapes.h"

#include <algorithm>
#include <climits>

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
    if (entries_.size() <= static_cast<std::size_t>(game.PieceCount))
        entries_.resize(static_cast<std::size_t>(game.PieceCount) + 1);
    Entry& e = entries_[static_cast<std::size_t>(pieceNo)];
    const PieceRecord& p = game.Pieces[pieceNo];
    if (e.traced && e.segmentSize == game.SegmentSize && e.edges[0] == p.EdgeTop && e.edges[1] == p.EdgeRight &&
        e.edges[2] == p.EdgeBottom && e.edges[3] == p.EdgeLeft)
        return &e;
    tracer_(game, pieceNo, e.shape);
    e.traced = true;
    e.segmentSize = game.SegmentSize;
    e.edges = EdgesOf(p);
    const int b = std::clamp(game.PieceBoxSize(), 0, 255);
    e.boxSpans = boxSpans_.size();
    for (int j = 0; j < b; ++j) {
        const std::size_t countAt = boxSpans_.size();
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

void PieceShapes::DrawFromSheet(const GameState& game, Picture& target, int pieceNo, int x, int y,
                                const Region* clip)
{
    const Entry* e = Ensure(game, pieceNo);
    if (!e || target.empty())
        return;
    const Picture& sheet = game.PieceSheet;
    const int b = std::clamp(game.PieceBoxSize(), 0, 255);
    const long long sheetX = static_cast<long long>(game.Pieces[pieceNo].Column) * game.SegmentSize;
    const long long sheetY = static_cast<long long>(game.Pieces[pieceNo].Row) * game.SegmentSize;
    // The part of the box that lands inside the target and reads inside the sheet.
    const int boxLeft = Clamp(std::max({0LL, -static_cast<long long>(x), -sheetX}));
    const int boxRight = Clamp(std::min({static_cast<long long>(b), target.width() - static_cast<long long>(x),
                                         sheet.width() - sheetX}));
    const int boxTop = Clamp(std::max({0LL, -static_cast<long long>(y), -sheetY}));
    const int boxBottom = Clamp(std::min({static_cast<long long>(b), target.height() - static_cast<long long>(y),
                                          sheet.height() - sheetY}));
    if (boxLeft >= boxRight || boxTop >= boxBottom)
        return;
    const int dBytes = target.bytesPerPixel();
    const int sBytes = sheet.bytesPerPixel();
    const std::uint8_t* spans = boxSpans_.data() + e->boxSpans;
    for (int j = 0; j < boxBottom; ++j) {
        const int count = *spans++;
        const std::uint8_t* rowSpans = spans;
        spans += 2 * count;
        if (j < boxTop || count == 0)
            continue;
        const int ty = y + j;
        std::uint8_t* dRow = target.row(ty);
        const std::uint8_t* sRow = sheet.row(static_cast<int>(sheetY + j));
        // Target columns left .. right - 1 from the sheet.
        const auto copy = [&](int left, int right) {
            CopyRun(dRow + static_cast<std::ptrdiff_t>(left) * dBytes, dBytes,
                    sRow + static_cast<std::ptrdiff_t>(sheetX + (left - x)) * sBytes, sBytes, right - left);
        };
        const std::span<const Span> clipRow = clip ? clip->row(ty) : std::span<const Span>{};
        auto c = clipRow.begin();
        for (int i = 0; i < count; ++i) {
            const int left = std::max<int>(rowSpans[2 * i], boxLeft) + x;
            const int right = std::min<int>(rowSpans[2 * i + 1], boxRight) + x;
            if (left >= right)
                continue;
            if (!clip) {
                copy(left, right);
                continue;
            }
            while (c != clipRow.end() && c->right <= left)
                ++c;
            for (auto k = c; k != clipRow.end() && k->left < right; ++k)
                copy(std::max(left, k->left), std::min(right, k->right));
        }
    }
}

void PieceShapes::PaintMask(const GameState& game, Picture& target, int pieceNo, int x, int y,
                            bool insideBox)
{
    const Region& shape = Shape(game, pieceNo);
    if (shape.empty() || target.empty())
        return;
    const int bytes = target.bytesPerPixel();
    const long long b = game.PieceBoxSize();
    const long long boxTop = insideBox ? 0 : shape.top();
    const long long boxBottom = insideBox ? b : shape.bottom();
    const long long boxLeft = insideBox ? static_cast<long long>(x) : LLONG_MIN / 4;
    const long long boxRight = insideBox ? x + b : LLONG_MAX / 4;
    const int top = Clamp(std::max({static_cast<long long>(shape.top()), boxTop, -static_cast<long long>(y)}));
    const int bottom = Clamp(std::min({static_cast<long long>(shape.bottom()), boxBottom,
                                       target.height() - static_cast<long long>(y)}));
    for (int j = top; j < bottom; ++j) {
        std::uint8_t* row = target.row(y + j);
        for (const Span& s : shape.row(j)) {
            const long long left = std::max({0LL, boxLeft, static_cast<long long>(s.left) + x});
            const long long right = std::min({static_cast<long long>(target.width()), boxRight,
                                              static_cast<long long>(s.right) + x});
            if (left < right)
                ClearRun(row + left * bytes, bytes, static_cast<int>(right - left));
        }
    }
}

}  // namespace tesselino
