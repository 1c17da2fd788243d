#pragma once
// Covers a picture with copies of a tile: rows from y = 0, copies within a
// row from x = -offset. An empty tile draws nothing.
#include "platform/Picture.h"
#include "platform/RasterOps.h"
#include "platform/Region.h"

namespace tesselino {

inline void TileBitmap(Picture& target, const Picture& tile, int offset, const Region* clip = nullptr)
{
    tilePicture(target, tile, offset, clip);
}

}  // namespace tesselino
