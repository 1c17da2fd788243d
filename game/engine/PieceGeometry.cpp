#include "game/engine/PieceGeometry.h"

#include <cmath>

namespace tesselino {

int PieceMarginFor(int segmentSize)
{
    if (segmentSize == 0)
        return 0;
    // Computed in this order on purpose: the margin of saved games depends on it.
    return static_cast<int>(std::nearbyint(90.0 / (250.0 / segmentSize)));
}

int PieceBoxSizeFor(int segmentSize)
{
    return segmentSize + 2 * PieceMarginFor(segmentSize);
}

}  // namespace tesselino
