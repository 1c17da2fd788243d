#include "game/play/FieldPainter.h"

#include <algorithm>

namespace tesselino {

namespace {

// The square of a record's box plus one pixel right and below, cut to the
// field (parts outside it can neither be drawn nor meet anything drawn).
Rect RepairSquare(const FieldPiece& r, int side, int fieldWidth, int fieldHeight)
{
    const auto cut = [](long long v, int limit) {
        return static_cast<int>(std::clamp<long long>(v, 0, limit));
    };
    return {cut(r.X, fieldWidth), cut(r.Y, fieldHeight), cut(static_cast<long long>(r.X) + side, fieldWidth),
            cut(static_cast<long long>(r.Y) + side, fieldHeight)};
}

// The union of the squares. Squares of one row of a group overlap their
// neighbours, so joining those first leaves the region builder a few wide
// rectangles instead of thousands of small ones.
Region UnionOfSquares(std::vector<Rect>& squares)
{
    std::sort(squares.begin(), squares.end(), [](const Rect& a, const Rect& b) {
        return a.top != b.top ? a.top < b.top : a.bottom != b.bottom ? a.bottom < b.bottom : a.left < b.left;
    });
    std::size_t out = 0;
    for (const Rect& r : squares) {
        if (r.empty())
            continue;
        Rect& last = squares[out > 0 ? out - 1 : 0];
        if (out > 0 && last.top == r.top && last.bottom == r.bottom && r.left <= last.right)
            last.right = std::max(last.right, r.right);
        else
            squares[out++] = r;
    }
    squares.resize(out);
    return Region::fromRects(squares);
}

}  // namespace

void FieldPainter::DrawFieldPiece(int k)
{
    FieldPiece& r = game_.Field[k];
    shapes_.DrawFromSheet(game_, game_.FieldPicture, r.PieceNo, r.X, r.Y);
    r.Stamp = game_.NextStamp();
    r.Painted = 1;
}

void FieldPainter::RedrawField()
{
    GameState& g = game_;
    Picture& field = g.FieldPicture;
    const int side = g.PieceBoxSize() + 1;

    int listed = 0;
    squares_.clear();
    bool anyMarked = false;
    for (int k = 1; k <= g.FieldCount; ++k) {
        const FieldPiece& r = g.Field[k];
        if (r.RedrawMark) {
            anyMarked = true;
            squares_.push_back(RepairSquare(r, side, field.width(), field.height()));
        } else if (!r.MovedMark) {
            g.RepairList[++listed] = {k, r.Stamp};
        }
    }
    // Equal stamps do not arise in play; keep record order among them.
    std::stable_sort(&g.RepairList[1], &g.RepairList[1] + listed,
                     [](const RepairEntry& a, const RepairEntry& b) { return a.Stamp < b.Stamp; });

    // With no marked record the whole field is repaired; marked records
    // whose squares lie off the field give an empty area that repairs nothing.
    const Region area = UnionOfSquares(squares_);
    const Region* clip = anyMarked ? &area : nullptr;
    LoadFieldBackground(clip);
    const Rect fieldRect{0, 0, field.width(), field.height()};
    for (int i = 1; i <= listed; ++i) {
        FieldPiece& r = g.Field[g.RepairList[i].Record];
        const Rect square = RepairSquare(r, side, field.width(), field.height());
        r.Visible = clip ? area.intersects(square) : fieldRect.intersects(square);
    }
    for (int i = 1; i <= listed; ++i) {
        FieldPiece& r = g.Field[g.RepairList[i].Record];
        if (r.Visible)
            shapes_.DrawFromSheet(g, field, r.PieceNo, r.X, r.Y, clip);
        r.Stamp = g.NextStamp();
        r.Painted = 1;
    }
}

}  // namespace tesselino
