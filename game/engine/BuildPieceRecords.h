#pragma once
// Fills the piece records of a new game with fresh random edges.
#include "platform/Problem.h"

namespace tesselino {

class GameState;
class RandomGenerator;

// Sets PieceCount = Columns x Rows of the current MotifPicture and
// SegmentSize and gives every inner side a random curve of the game's curve
// table and a random orientation, the neighbour getting the other one.
// Draws, piece by piece in number order: curve and orientation of the right
// side, then of the bottom side. Only the curves an edge reference can name
// (1..63) are drawn. Fails, leaving PieceCount 0, when the grid is empty or
// exceeds the tables, or the table holds no curve.
Result<void> BuildPieceRecords(GameState& game, RandomGenerator& random);

}  // namespace tesselino
