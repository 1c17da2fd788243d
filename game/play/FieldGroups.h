#pragma once
// Walks over the groups of the field: records joined through their links.
// Every walk is ForEachLinked; the named walks below keep their visited flag
// in one mark of the field records, as the saved-game layout keeps those
// bytes, and callers clear the mark first where a walk needs a clean start.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/engine/GameState.h"
#include "game/play/Direction.h"

namespace tesselino {

// The record linked to r in direction d, or 0 (also for a link that names no
// record of the field).
int LinkedRecord(const GameState& game, const FieldPiece& r, Direction d);

// True when all four links of record k are 0.
bool IsSinglePiece(const GameState& game, int k);

// Sets MovedMark on every record of a's group; a marked record is not
// entered again.
void MarkGroup(GameState& game, int a);

// Gives every record of a's group its exact place relative to a, depth
// first through the links top, bottom, right, left, skipping records with
// AlignMark. The caller clears AlignMark on all records and sets it on a.
void PlaceGroup(GameState& game, int a);

// The number of records of a's group not yet carrying VisitMark, marking them.
int CountConnected(GameState& game, int a);

// Sets RedrawMark on every record of k's group.
void LiftGroup(GameState& game, int k);

// Removes every record carrying mark, none of which may have links, as
// RemoveFieldRecord would one after the other from the lowest number up,
// but in one pass. Returns the new number of every old record (0: removed).
std::vector<int> RemoveMarkedRecords(GameState& game, std::uint8_t FieldPiece::*mark);

// Sets or clears one mark on records 1..FieldCount.
void ClearMark(GameState& game, std::uint8_t FieldPiece::*mark);
void SetMarkWhere(GameState& game, std::uint8_t FieldPiece::*mark, std::uint8_t FieldPiece::*where);

// One record entered by ForEachLinked: the record it was reached from (0 for
// the start) and through which of that record's sides, and its place in grid
// steps from the start.
struct LinkedStep {
    int record;
    int from;
    Direction side;
    int column;
    int row;
};

inline constexpr std::array<Direction, 4> kLinkOrder{Direction::Top, Direction::Right, Direction::Bottom,
                                                     Direction::Left};

// The one walk over a group: depth first from start, in preorder, following
// each record's links in order. claim(k) takes record k for the walk and
// answers whether it was free; the start is entered whatever it answers,
// any other record only when free. visit(step) runs as each record is
// entered. The walk runs on an explicit stack, so a group of 20,000 records
// cannot overflow the call stack, and visits records in exactly the order a
// recursive walk would.
template <class Claim, class Visit>
void ForEachLinked(const GameState& game, int start, const std::array<Direction, 4>& order, Claim&& claim,
                   Visit&& visit)
{
    if (start < 1 || start > game.FieldCount)
        return;
    struct Frame {
        int record;
        int column;
        int row;
        int next;  // index into order
    };
    std::vector<Frame> stack;
    claim(start);
    visit(LinkedStep{start, 0, Direction::None, 0, 0});
    stack.push_back({start, 0, 0, 0});
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next == 4) {
            stack.pop_back();
            continue;
        }
        const Direction d = order[static_cast<std::size_t>(f.next++)];
        const int o = LinkedRecord(game, game.Field[f.record], d);
        if (o == 0 || !claim(o))
            continue;
        const LinkedStep step{o, f.record, d, f.column + ColumnStep(d), f.row + RowStep(d)};
        visit(step);
        stack.push_back({o, step.column, step.row, 0});  // f may dangle from here
    }
}

// ForEachLinked with a mark of the field records as the visited flag.
template <class Visit>
void ForEachLinked(GameState& game, int start, const std::array<Direction, 4>& order, std::uint8_t FieldPiece::*mark,
                   Visit&& visit)
{
    const auto claim = [&game, mark](int k) {
        const bool free = !(game.Field[k].*mark);
        game.Field[k].*mark = 1;
        return free;
    };
    ForEachLinked(std::as_const(game), start, order, claim, visit);
}

// Preorder walk from start through the links top, right, bottom, left,
// using WalkMark: visit(record, column offset, row offset) for every record,
// the offsets counted in grid steps from start. WalkMark is cleared first.
template <class Visit>
void WalkGroupWithOffsets(GameState& game, int start, Visit&& visit)
{
    ClearMark(game, &FieldPiece::WalkMark);
    ForEachLinked(game, start, kLinkOrder, &FieldPiece::WalkMark,
                  [&](const LinkedStep& step) { visit(step.record, step.column, step.row); });
}

}  // namespace tesselino
