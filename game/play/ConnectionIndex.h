#pragma once
// The fit test through an index from grid cell to field record: only the
// records of the four grid neighbours are examined, so the join walk costs
// time in proportion to the records it visits rather than to the field.
//
// It returns exactly what FindConnectionScan returns. When the tables do not
// form a proper grid (a cell named twice, a piece on the field twice, cells
// far outside the piece count) it falls back to the scan.
#include <vector>

#include "game/engine/GameState.h"
#include "game/play/Connection.h"

namespace tesselino {

class ConnectionIndex {
public:
    // Indexes the piece records and field records as they are now. Record
    // numbers and piece numbers must not change until the next rebuild;
    // positions and links may.
    void Rebuild(const GameState& game);

    Connection Find(const GameState& game, int a, int tolerance) const;

    // False when Find falls back to the scan.
    bool indexed() const { return indexed_; }

private:
    int RecordAt(long long column, long long row) const;

    bool indexed_ = false;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<int> recordAtCell_;  // columns_ x rows_, row by row; 0 = not on the field
    std::vector<int> pieceAtCell_;
};

}  // namespace tesselino
