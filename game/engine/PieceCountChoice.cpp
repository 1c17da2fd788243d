#include "game/engine/PieceCountChoice.h"

#include "game/engine/PieceLimits.h"

#include <cstdlib>

namespace tesselino {

int PieceCountFor(int width, int height, int segmentSize)
{
    if (segmentSize <= 0 || width <= 0 || height <= 0)
        return 0;
    return (width / segmentSize) * (height / segmentSize);
}

bool IsPlayablePieceCount(int count)
{
    return count >= kMinPieces && count <= kMaxPieces;
}

std::optional<PieceCountRange> PlayablePieceCounts(int width, int height)
{
    std::optional<PieceCountRange> range;
    // Larger pieces never give more of them: the counts grow as the size falls.
    for (int s = kMaxSegmentSize; s >= kMinSegmentSize; --s) {
        const int count = PieceCountFor(width, height, s);
        if (!IsPlayablePieceCount(count))
            continue;
        if (!range)
            range = PieceCountRange{count, count};
        range->most = count;
    }
    return range;
}

int SegmentSizeForCount(int width, int height, int wanted)
{
    int best = kMaxSegmentSize;
    long bestDistance = -1;
    // From the largest size down, so a tie keeps the larger one.
    for (int s = kMaxSegmentSize; s >= kMinSegmentSize; --s) {
        const int count = PieceCountFor(width, height, s);
        if (!IsPlayablePieceCount(count))
            continue;
        const long distance = std::labs(static_cast<long>(count) - wanted);
        if (bestDistance < 0 || distance < bestDistance) {
            best = s;
            bestDistance = distance;
        }
    }
    return best;
}

int NextSegmentSizeByCount(int width, int height, int segmentSize, int direction)
{
    const int count = PieceCountFor(width, height, segmentSize);
    // Smaller pieces give more of them: walk the sizes the other way.
    for (int s = segmentSize - direction; s >= kMinSegmentSize && s <= kMaxSegmentSize; s -= direction) {
        const int other = PieceCountFor(width, height, s);
        if ((direction > 0 ? other > count : other < count) && IsPlayablePieceCount(other))
            return s;
    }
    return segmentSize;
}

}  // namespace tesselino
