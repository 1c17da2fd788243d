#pragma once
// Choosing the piece size by the number of pieces: the new game dialog's
// "ungefähr N Teile" sets the size that gives about N pieces of the motif.
// Only counts a game may have (kMinPieces..kMaxPieces) are offered.
#include <optional>

namespace tesselino {

// Pieces a motif of width x height gives at this piece size.
int PieceCountFor(int width, int height, int segmentSize);

// Whether a game may have this many pieces.
bool IsPlayablePieceCount(int count);

struct PieceCountRange {
    int fewest;
    int most;
};
// The fewest and the most pieces that some size in
// kMinSegmentSize..kMaxSegmentSize gives and a game may have; none when the
// motif gives no such count.
std::optional<PieceCountRange> PlayablePieceCounts(int width, int height);

// The piece size in kMinSegmentSize..kMaxSegmentSize whose playable piece
// count is nearest to wanted; of two equally near, the larger size (fewer
// pieces). kMaxSegmentSize when no size gives a playable count.
int SegmentSizeForCount(int width, int height, int wanted);

// The piece size nearest to segmentSize that gives a playable count larger
// (direction +1) or smaller (-1) than segmentSize does; segmentSize itself
// when there is none.
int NextSegmentSizeByCount(int width, int height, int segmentSize, int direction);

}  // namespace tesselino
