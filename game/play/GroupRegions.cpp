/*
 * Keeps, for each piece on the field, the id of its group, and for each group the union of its
 * members' shapes and repair squares in PieceSheet coordinates. Rebuild walks the linked records
 * from every record not yet reached. AddPiece, RemovePiece and JoinMarked then keep the groups
 * current one change at a time. NewGroup reuses freed ids from free_, so groups_ only grows until
 * Clear. The largest group size is raised as groups grow and counted again, lazily, only after a
 * piece leaves a group of that size.
 */
#include "game/play/GroupRegions.h"

#include <algorithm>
#include <utility>

#include "game/play/FieldGroups.h"

namespace tesselino {

namespace {

// Offsets beyond this many pixels either way are refused, so offset region coordinates stay far
// inside int range.
constexpr std::int64_t kFarOut = 1 << 24;

// Pixel corner of the piece's box in PieceSheet: column and row times SegmentSize, e.g. column 3,
// row 2, SegmentSize 40 gives (120, 80).
Point SolvedCorner(const GameState& game, int pieceNo)
{
    const PieceRecord& p = game.Pieces[pieceNo];
    return {p.Column * game.SegmentSize, p.Row * game.SegmentSize};
}

}  // namespace

std::optional<Point> GroupRegions::Offset(const GameState& game, const FieldPiece& r)
{
    if (r.PieceNo < 1 || r.PieceNo > game.PieceCount)
        return std::nullopt;
    const Point solved = SolvedCorner(game, r.PieceNo);
    // Worked in 64 bits so the difference of two ints cannot overflow before the range check.
    const std::int64_t dx = std::int64_t{r.X} - solved.x, dy = std::int64_t{r.Y} - solved.y;
    if (dx < -kFarOut || dx > kFarOut || dy < -kFarOut || dy > kFarOut)
        return std::nullopt;
    return Point{static_cast<int>(dx), static_cast<int>(dy)};
}

void GroupRegions::Clear()
{
    groupOf_.clear();
    groups_.clear();
    free_.clear();
    largest_ = 0;
    largestStale_ = false;
}

int GroupRegions::LargestGroup() const
{
    // Set by RemovePiece when a group of the largest size loses a piece; the maximum is then found
    // again over all slots (freed slots count 0 or -1).
    if (largestStale_) {
        largest_ = 0;
        for (const Group& g : groups_)
            largest_ = std::max(largest_, g.members);
        largestStale_ = false;
    }
    return largest_;
}

// The most recently freed id is handed out first; the caller overwrites the slot with a fresh
// Group.
int GroupRegions::NewGroup()
{
    if (!free_.empty()) {
        const int id = free_.back();
        free_.pop_back();
        return id;
    }
    groups_.emplace_back();
    return static_cast<int>(groups_.size()) - 1;
}

GroupRegions::Group GroupRegions::MakeGroup(const GameState& game, PieceShapes& shapes, const std::vector<int>& pieces)
{
    Group g;
    g.members = static_cast<int>(pieces.size());
    const int b = game.PieceBoxSize();
    const Rect sheet{0, 0, game.PieceSheet.width(), game.PieceSheet.height()};
    scratch_.clear();
    for (int p : pieces) {
        const Point at = SolvedCorner(game, p);
        // The call comes before && g.exact so every piece's runs are still appended after exact
        // has turned false.
        g.exact = shapes.AppendBoxRuns(game, p, at.x, at.y, scratch_) && g.exact;
        const Rect box = Rect::fromSize(at.x, at.y, b, b);
        // A box partly outside the sheet also makes the group inexact, since the sheet would be
        // read outside its edges.
        g.exact = g.exact && box.intersected(sheet) == box;
    }
    g.shape = Region::fromRects(scratch_);
    scratch_.clear();
    for (int p : pieces) {
        const Point at = SolvedCorner(game, p);
        // Repair squares are one pixel wider and taller than the box.
        scratch_.push_back(Rect::fromSize(at.x, at.y, b + 1, b + 1));
    }
    g.squares = Region::fromRects(scratch_);
    return g;
}

void GroupRegions::Rebuild(const GameState& game, PieceShapes& shapes)
{
    Clear();
    // Indexed by piece number 1 .. PieceCount, slot 0 unused; -1 means the piece is in no group.
    // The max with 0 keeps a negative count from wrapping.
    groupOf_.assign(static_cast<std::size_t>(std::max(game.PieceCount, 0)) + 1, -1);
    std::vector<char> seen(static_cast<std::size_t>(game.FieldCount) + 1, 0);
    std::vector<int> pieces;
    // True only the first time a record is reached, marking it seen, so each record is walked into
    // exactly one group.
    const auto claim = [&seen](int k) { return !std::exchange(seen[static_cast<std::size_t>(k)], 1); };
    for (int start = 1; start <= game.FieldCount; ++start) {
        if (seen[static_cast<std::size_t>(start)])
            continue;
        pieces.clear();
        // Copied out: the field record is packed, a reference to it would be misaligned.
        ForEachLinked(game, start, kLinkOrder, claim,
                      [&](const LinkedStep& step) { pieces.push_back(int{game.Field[step.record].PieceNo}); });
        const int id = NewGroup();
        groups_[static_cast<std::size_t>(id)] = MakeGroup(game, shapes, pieces);
        for (int p : pieces)
            if (GroupOf(p) != -1 || p < 1 || static_cast<std::size_t>(p) >= groupOf_.size())
                groups_[static_cast<std::size_t>(id)].exact = false;  // a piece twice on the field
            else
                groupOf_[static_cast<std::size_t>(p)] = id;
        // The largest size is kept current here rather than marked stale, since Clear reset it.
        largest_ = std::max(largest_, groups_[static_cast<std::size_t>(id)].members);
    }
}

void GroupRegions::AddPiece(const GameState& game, PieceShapes& shapes, int pieceNo)
{
    if (pieceNo < 1 || pieceNo > game.PieceCount)
        return;
    // groupOf_ may be shorter than PieceCount + 1 when the piece count grew after the last
    // Rebuild.
    if (groupOf_.size() <= static_cast<std::size_t>(pieceNo))
        groupOf_.resize(static_cast<std::size_t>(game.PieceCount) + 1, -1);
    // A piece already in a group leaves it first, so it is never counted in two groups.
    RemovePiece(pieceNo);
    const int id = NewGroup();
    groups_[static_cast<std::size_t>(id)] = MakeGroup(game, shapes, {pieceNo});
    groupOf_[static_cast<std::size_t>(pieceNo)] = id;
    largest_ = std::max(largest_, 1);
}

void GroupRegions::RemovePiece(int pieceNo)
{
    const int id = GroupOf(pieceNo);
    if (id < 0)
        return;
    groupOf_[static_cast<std::size_t>(pieceNo)] = -1;
    Group& g = groups_[static_cast<std::size_t>(id)];
    // Only when the shrinking group may be a largest one is the maximum marked for recount.
    if (g.members >= largest_)
        largestStale_ = true;
    // An emptied group is reset and its id made free for NewGroup.
    if (--g.members <= 0) {
        g = Group{};
        free_.push_back(id);
    } else {
        g.exact = false;  // only single pieces leave; a hole would need the regions anew
    }
}

// The first marked record whose piece has a group fixes the target; each other group met is united
// into it and freed with members -1. Later records of a freed group are only pointed at the
// target.
void GroupRegions::JoinMarked(const GameState& game, std::uint8_t FieldPiece::*mark)
{
    int target = -1;
    bool unknown = false;
    for (int k = 1; k <= game.FieldCount; ++k) {
        const FieldPiece& r = game.Field[k];
        if (!(r.*mark))
            continue;
        const int id = GroupOf(r.PieceNo);
        if (id < 0) {
            unknown = true;
            continue;
        }
        if (target < 0) {
            target = id;
            continue;
        }
        if (id == target)
            continue;
        if (groups_[static_cast<std::size_t>(id)].members < 0) {  // already united below
            groupOf_[static_cast<std::size_t>(r.PieceNo)] = target;
            continue;
        }
        Group& into = groups_[static_cast<std::size_t>(target)];
        Group& from = groups_[static_cast<std::size_t>(id)];
        into.shape.unite(from.shape);
        into.squares.unite(from.squares);
        into.members += from.members;
        into.exact = into.exact && from.exact;
        // Its other members follow; the mark keeps them from being united again.
        from = Group{};
        from.members = -1;
        free_.push_back(id);
        groupOf_[static_cast<std::size_t>(r.PieceNo)] = target;
    }
    // A record the groups do not know (records written behind their back):
    // the joined group is drawn piece by piece.
    if (unknown && target >= 0)
        groups_[static_cast<std::size_t>(target)].exact = false;
    // The joined group can only have grown, so raising the maximum is enough.
    if (target >= 0)
        largest_ = std::max(largest_, groups_[static_cast<std::size_t>(target)].members);
}

}  // namespace tesselino
