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
}

const Region& PieceShapes::Shape(const GameState& game, int pieceNo)
{
    if (!ValidPiece(game, pieceNo))
        return none_;
    if (entries_.size() <= static_cast<std::size_t>(game.PieceCount))
        entries_.resize(static_cast<std::size_t>(game.PieceCount) + 1);
    Entry& e = entries_[static_cast<std::size_t>(pieceNo)];
    const auto edges = EdgesOf(game.Pieces[pieceNo]);
    if (!e.traced || e.segmentSize != game.SegmentSize || e.edges != edges) {
        tracer_(game, pieceNo, e.shape);
        e.traced = true;
        e.segmentSize = game.SegmentSize;
        e.edges = edges;
    }
    return e.shape;
}

bool PieceShapes::Contains(const GameState& game, int pieceNo, int x, int y)
{
    const int b = game.PieceBoxSize();
    return x >= 0 && y >= 0 && x < b && y < b && Shape(game, pieceNo).contains(x, y);
}

void PieceShapes::DrawFromSheet(const GameState& game, Picture& target, int pieceNo, int x, int y,
                                const Region* clip)
{
    const Region& shape = Shape(game, pieceNo);
    if (shape.empty() || target.empty())
        return;
    const Picture& sheet = game.PieceSheet;
    const int b = game.PieceBoxSize();
    const long long sheetX = static_cast<long long>(game.Pieces[pieceNo].Column) * game.SegmentSize;
    const long long sheetY = static_cast<long long>(game.Pieces[pieceNo].Row) * game.SegmentSize;
    // Box columns that land inside the target and read inside the sheet.
    const int boxLeft = Clamp(std::max({0LL, -static_cast<long long>(x), -sheetX}));
    const int boxRight = Clamp(std::min({static_cast<long long>(b), target.width() - static_cast<long long>(x),
                                         sheet.width() - sheetX}));
    const int boxTop = Clamp(std::max({0LL, static_cast<long long>(shape.top()), -static_cast<long long>(y), -sheetY}));
    const int boxBottom = Clamp(std::min({static_cast<long long>(b), static_cast<long long>(shape.bottom()),
                                          target.height() - static_cast<long long>(y), sheet.height() - sheetY}));
    if (boxLeft >= boxRight)
        return;
    const int dBytes = target.bytesPerPixel();
    const int sBytes = sheet.bytesPerPixel();
    for (int j = boxTop; j < boxBottom; ++j) {
        const int ty = y + j;
        std::uint8_t* dRow = target.row(ty);
        const std::uint8_t* sRow = sheet.row(static_cast<int>(sheetY + j));
        // Target x of box column 0, and sheet x of target column 0.
        const auto copy = [&](int left, int right) {  // target columns
            CopyRun(dRow + static_cast<std::ptrdiff_t>(left) * dBytes, dBytes,
                    sRow + static_cast<std::ptrdiff_t>(sheetX + (left - x)) * sBytes, sBytes, right - left);
        };
        const std::span<const Span> clipRow = clip ? clip->row(ty) : std::span<const Span>{};
        auto c = clipRow.begin();
        for (const Span& s : shape.row(j)) {
            const int left = std::max(s.left, boxLeft) + x;
            const int right = std::min(s.right, boxRight) + x;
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
