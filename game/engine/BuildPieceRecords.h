#pragma once
// Fills the piece records of a new game with fresh random edges.
namespace tesselino {

class GameState;
class RandomGenerator;

// Sets PieceCount = Columns x Rows of the current MotifPicture and
// SegmentSize and gives every inner side a random curve 1..curveCount and a
// random orientation, the neighbour getting the other one. Draws, piece by
// piece in number order: curve and orientation of the right side, then of
// the bottom side. Pass the number of curves an edge reference can name
// (at most 63); it must be at least 1. Returns false, leaving PieceCount 0,
// when the grid is empty or exceeds the tables.
bool BuildPieceRecords(GameState& game, int curveCount, RandomGenerator& random);

}  // namespace tesselino
