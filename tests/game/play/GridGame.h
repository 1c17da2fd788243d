#pragma once
// A game state with a grid of piece records and nothing drawn: enough for
// the link and join logic.
#include <memory>

#include "game/engine/GameState.h"

namespace tesselino::testing {

inline std::unique_ptr<GameState> MakeGridGame(int columns, int rows, int segmentSize)
{
    auto game = std::make_unique<GameState>([] { return 0u; });
    game->SegmentSize = segmentSize;
    game->MotifPicture = Picture(columns * segmentSize, rows * segmentSize, 24);
    game->PieceCount = columns * rows;
    for (int p = 1; p <= game->PieceCount; ++p) {
        game->Pieces[p] = {};
        game->Pieces[p].Column = (p - 1) % columns;
        game->Pieces[p].Row = (p - 1) / columns;
    }
    game->Running = true;
    return game;
}

// Piece number of grid cell (column, row).
inline int PieceAt(const GameState& game, int column, int row)
{
    return row * game.Columns() + column + 1;
}

}  // namespace tesselino::testing
