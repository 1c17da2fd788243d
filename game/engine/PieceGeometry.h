#pragma once
// Sizes that follow from the cell side s of a puzzle.
namespace tesselino {

// Room for a tab outside the cell: 90/250 of s, rounded half to even.
int PieceMarginFor(int segmentSize);
// Side of the square that holds a piece with all its tabs: s + 2m.
int PieceBoxSizeFor(int segmentSize);

}  // namespace tesselino
