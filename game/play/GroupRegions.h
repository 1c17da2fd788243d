#pragma once
// The pixels of every group of the field as one region. The piece sheet
// holds every piece at its solved place, so a group whose pieces lie on one
// grid is the sheet seen through the union of their shapes, moved by one
// offset: it is drawn, hidden and repaired with a few span copies instead
// of piece by piece. Groups are kept by piece number, so renumbering the
// field records leaves them valid; they change only when pieces come onto
// the field, join or leave it.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/engine/GameState.h"
#include "game/play/PieceShapes.h"
#include "platform/Region.h"

namespace tesselino {

class GroupRegions {
public:
    struct Group {
        int members = 0;
        // Union of the members' shapes, cut to their boxes, at their solved
        // places (coordinates of PieceSheet).
        Region shape;
        // Union of the members' repair squares (box side + 1) at their solved places.
        Region squares;
        // Every member's shape lies in its box and every box in the sheet,
        // so the regions give exactly what drawing piece by piece gives.
        bool exact = true;
    };

    // All groups anew from the field records' links.
    void Rebuild(const GameState& game, PieceShapes& shapes);
    void Clear();
    // A single piece came onto the field.
    void AddPiece(const GameState& game, PieceShapes& shapes, int pieceNo);
    // A single piece left the field.
    void RemovePiece(int pieceNo);
    // The records carrying mark now form one group.
    void JoinMarked(const GameState& game, std::uint8_t FieldPiece::*mark);

    // The group of a piece on the field, or -1.
    int GroupOf(int pieceNo) const
    {
        return pieceNo >= 1 && static_cast<std::size_t>(pieceNo) < groupOf_.size()
                   ? groupOf_[static_cast<std::size_t>(pieceNo)]
                   : -1;
    }
    // Group ids are below this.
    int IdLimit() const { return static_cast<int>(groups_.size()); }
    const Group& group(int id) const { return groups_[static_cast<std::size_t>(id)]; }
    // Groups worth drawing through their regions: exact and more than one piece.
    bool Drawable(int id) const { return id >= 0 && group(id).exact && group(id).members > 1; }
    // Pieces in the largest group of the field (0 for an empty field).
    // Groups only grow by joining, so this is kept as they change; only a
    // piece leaving a group of that size sends it over all groups again.
    int LargestGroup() const;

    // Field place minus solved place of record r's box; none when the record
    // lies so far out that region coordinates could overflow.
    static std::optional<Point> Offset(const GameState& game, const FieldPiece& r);

private:
    int NewGroup();
    Group MakeGroup(const GameState& game, PieceShapes& shapes, const std::vector<int>& pieces);

    std::vector<int> groupOf_;  // by piece number
    std::vector<Group> groups_;
    std::vector<int> free_;
    std::vector<Rect> scratch_;
    mutable int largest_ = 0;
    mutable bool largestStale_ = false;
};

}  // namespace tesselino
