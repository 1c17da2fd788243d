#pragma once
// Walks over the groups of the field: records joined through their links.
// Each walk uses one mark of the field records as its visited flag, as the
// saved-game layout keeps those bytes; callers clear the mark first where a
// walk needs a clean start. Walks run on an explicit stack, so a group of
// 20,000 records cannot overflow the call stack, and they visit records in
// exactly the order a recursive walk would.
#include <cstdint>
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

// Preorder walk from start through the links top, right, bottom, left,
// using WalkMark: visit(record, column offset, row offset) for every record,
// the offsets counted in grid steps from start. WalkMark is cleared first.
template <class Visit>
void WalkGroupWithOffsets(GameState& game, int start, Visit&& visit)
{
    ClearMark(game, &FieldPiece::WalkMark);
    if (start < 1 || start > game.FieldCount)
        return;
    struct Frame {
        int record;
        int column;
        int row;
        int next;  // index into the direction order
    };
    static constexpr Direction order[4] = {Direction::Top, Direction::Right, Direction::Bottom, Direction::Left};
    std::vector<Frame> stack;
    game.Field[start].WalkMark = 1;
    visit(start, 0, 0);
    stack.push_back({start, 0, 0, 0});
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next == 4) {
            stack.pop_back();
            continue;
        }
        const Direction d = order[f.next++];
        const int o = LinkedRecord(game, game.Field[f.record], d);
        if (o == 0 || game.Field[o].WalkMark)
            continue;
        const Frame child{o, f.column + ColumnStep(d), f.row + RowStep(d), 0};
        game.Field[o].WalkMark = 1;
        visit(child.record, child.column, child.row);
        stack.push_back(child);
    }
}

}  // namespace tesselino
