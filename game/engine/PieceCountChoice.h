#pragma once
// Choosing the piece size by the number of pieces: the new game dialog's
// "ungefähr N Teile" sets the size that gives about N pieces of the motif.
namespace tesselino {

// Pieces a motif of width x height gives at this piece size.
int PieceCountFor(int width, int height, int segmentSize);

// The piece size in kMinSegmentSize..kMaxSegmentSize whose piece count is
// nearest to wanted; of two equally near, the larger size (fewer pieces).
int SegmentSizeForCount(int width, int height, int wanted);

// The piece size nearest to segmentSize that gives more pieces (direction
// +1) or fewer (-1); segmentSize itself when there is none.
int NextSegmentSizeByCount(int width, int height, int segmentSize, int direction);

}  // namespace tesselino
