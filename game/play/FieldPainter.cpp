#include "game/play/FieldPainter.h"

#include <algorithm>

#include "game/play/FieldGroups.h"
#include "platform/RasterOps.h"

namespace tesselino {

namespace {

// The square of a record's box plus one pixel right and below, cut to the
// field (parts outside it can neither be drawn nor meet anything drawn).
Rect RepairSquare(const FieldPiece& r, int side, int fieldWidth, int fieldHeight)
{
    const auto cut = [](long long v, int limit) { return static_cast<int>(std::clamp<long long>(v, 0, limit)); };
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

void FieldPainter::DrawPiece(const FieldPiece& r, int k, const Region* clip)
{
    shapes_.DrawFromSheet(game_, game_.FieldPicture, r.PieceNo, r.X, r.Y, clip);
    if (outlines_.on() && IsSinglePiece(game_, k))
        outlines_.Draw(game_, shapes_, game_.FieldPicture, r.PieceNo, r.X, r.Y, clip);
}

void FieldPainter::DrawFieldPiece(int k)
{
    FieldPiece& r = game_.Field[k];
    DrawPiece(r, k, nullptr);
    const long long b = game_.PieceBoxSize();
    const auto cut = [](long long v) { return static_cast<int>(std::clamp<long long>(v, -1, 1 << 20)); };
    Touch({cut(r.X), cut(r.Y), cut(r.X + b), cut(r.Y + b)});
    r.Stamp = game_.NextStamp();
    r.Painted = 1;
}

void FieldPainter::DrawMarkedPieces(std::uint8_t FieldPiece::*mark)
{
    records_.clear();
    for (int k = 1; k <= game_.FieldCount; ++k)
        if (game_.Field[k].*mark)
            records_.push_back(k);
    if (!records_.empty()) {
        const Run run = RunAt(records_, 0);
        if (run.whole && run.count == records_.size()) {
            // One group: its pieces do not overlap, so one copy through its
            // region is the same as drawing them one after the other.
            DrawGroup(records_.front(), nullptr);
            for (int k : records_) {
                game_.Field[k].Stamp = game_.NextStamp();
                game_.Field[k].Painted = 1;
            }
            return;
        }
    }
    for (int k : records_)
        DrawFieldPiece(k);
}

void FieldPainter::StampMarkedPieces(std::uint8_t FieldPiece::*mark)
{
    for (int k = 1; k <= game_.FieldCount; ++k) {
        FieldPiece& r = game_.Field[k];
        if (r.*mark) {
            r.Stamp = game_.NextStamp();
            r.Painted = 1;
        }
    }
}

FieldPainter::Run FieldPainter::RunAt(const std::vector<int>& records, std::size_t from) const
{
    const FieldPiece& first = game_.Field[records[from]];
    const int id = groups_.GroupOf(first.PieceNo);
    const auto offset = GroupRegions::Offset(game_, first);
    if (!groups_.Drawable(id) || !offset)
        return {false, 1};
    const std::size_t members = static_cast<std::size_t>(groups_.group(id).members);
    std::size_t n = 1;
    for (; n < members && from + n < records.size(); ++n) {
        const FieldPiece& r = game_.Field[records[from + n]];
        if (groups_.GroupOf(r.PieceNo) != id || GroupRegions::Offset(game_, r) != offset)
            break;
    }
    // A broken run: none of these records can start a whole group either.
    return {n == members, n};
}

void FieldPainter::DrawGroup(int k, const Region* clip)
{
    const FieldPiece& r = game_.Field[k];
    const Point offset = *GroupRegions::Offset(game_, r);
    Region area = groups_.group(groups_.GroupOf(r.PieceNo)).shape;
    area.offset(offset.x, offset.y);
    if (clip)
        area.intersect(*clip);
    if (area.empty())
        return;
    const Rect box = area.bounds();
    Touch(box);
    copyBlock(game_.FieldPicture, box.left, box.top, box.width(), box.height(), game_.PieceSheet, box.left - offset.x,
              box.top - offset.y, RasterOp::Copy, &area);
}

Region FieldPainter::RepairArea(bool& anyMarked)
{
    GameState& g = game_;
    const int side = g.PieceBoxSize() + 1;
    const int limit = groups_.IdLimit();
    markedCount_.assign(static_cast<std::size_t>(limit), 0);
    markedOffset_.resize(static_cast<std::size_t>(limit));
    markedState_.assign(static_cast<std::size_t>(limit), 0);  // 1: on one grid so far, 2: not, 3: added
    anyMarked = false;
    for (int k = 1; k <= g.FieldCount; ++k) {
        const FieldPiece& r = g.Field[k];
        if (!r.RedrawMark)
            continue;
        anyMarked = true;
        const int id = groups_.GroupOf(r.PieceNo);
        if (!groups_.Drawable(id))
            continue;
        const auto offset = GroupRegions::Offset(g, r);
        const std::size_t i = static_cast<std::size_t>(id);
        ++markedCount_[i];
        if (!offset)
            markedState_[i] = 2;
        else if (markedState_[i] == 0)
            markedOffset_[i] = *offset, markedState_[i] = 1;
        else if (markedOffset_[i] != *offset)
            markedState_[i] = 2;
    }
    squares_.clear();
    Region area;
    std::vector<Region> groupAreas;
    for (int k = 1; anyMarked && k <= g.FieldCount; ++k) {
        const FieldPiece& r = g.Field[k];
        if (!r.RedrawMark)
            continue;
        const int id = groups_.GroupOf(r.PieceNo);
        const std::size_t i = static_cast<std::size_t>(id);
        if (groups_.Drawable(id) && markedState_[i] != 2 && markedCount_[i] == groups_.group(id).members) {
            // A whole group on one grid: its squares are one region moved.
            if (markedState_[i] == 1) {
                Region squares = groups_.group(id).squares;
                squares.offset(markedOffset_[i].x, markedOffset_[i].y);
                groupAreas.push_back(std::move(squares));
                markedState_[i] = 3;
            }
            continue;
        }
        squares_.push_back(RepairSquare(r, side, g.FieldPicture.width(), g.FieldPicture.height()));
    }
    area = UnionOfSquares(squares_);
    for (const Region& more : groupAreas)
        area.unite(more);
    area.intersect(Rect{0, 0, g.FieldPicture.width(), g.FieldPicture.height()});
    return area;
}

void FieldPainter::RedrawField()
{
    GameState& g = game_;
    Picture& field = g.FieldPicture;
    const int side = g.PieceBoxSize() + 1;

    int listed = 0;
    for (int k = 1; k <= g.FieldCount; ++k) {
        const FieldPiece& r = g.Field[k];
        if (!r.RedrawMark && !r.MovedMark)
            g.RepairList[++listed] = {k, r.Stamp};
    }
    // Equal stamps do not arise in play; keep record order among them.
    std::stable_sort(&g.RepairList[1], &g.RepairList[1] + listed,
                     [](const RepairEntry& a, const RepairEntry& b) { return a.Stamp < b.Stamp; });

    // With no marked record the whole field is repaired; marked records
    // whose squares lie off the field give an empty area that repairs nothing.
    bool anyMarked = false;
    const Region area = RepairArea(anyMarked);
    const Region* clip = anyMarked ? &area : nullptr;
    LoadFieldBackground(clip);
    const Rect fieldRect{0, 0, field.width(), field.height()};
    records_.clear();
    for (int i = 1; i <= listed; ++i) {
        const int k = g.RepairList[i].Record;
        records_.push_back(k);
        FieldPiece& r = g.Field[k];
        const Rect square = RepairSquare(r, side, field.width(), field.height());
        r.Visible = clip ? area.intersects(square) : fieldRect.intersects(square);
    }
    for (std::size_t i = 0; i < records_.size();) {
        const Run run = RunAt(records_, i);
        if (run.whole)
            DrawGroup(records_[i], clip);
        for (std::size_t j = i; j < i + run.count; ++j) {
            FieldPiece& r = g.Field[records_[j]];
            if (!run.whole && r.Visible)
                DrawPiece(r, records_[j], clip);
            r.Stamp = g.NextStamp();
            r.Painted = 1;
        }
        i += run.count;
    }
}

}  // namespace tesselino
