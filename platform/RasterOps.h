#pragma once
// Raster operations on pictures of 24 or 32 bits per pixel. Every operation
// is clipped to the target picture, to the source picture where there is one
// (coordinates may be negative), and to an optional clip region in target
// coordinates (null: no clip). Colours are 0x00RRGGBB.
#include "platform/Geometry.h"
#include "platform/Picture.h"
#include "platform/Region.h"

#include <cstdint>

namespace tesselino {

enum class RasterOp {
    Copy,  // target = source
    And,   // target = target AND source, bit by bit
    Xor,   // target = target XOR source, bit by bit
};

// Combines the width x height block of src at (srcX, srcY) into dst at
// (x, y). Source and target may differ in format, and may be one picture.
void copyBlock(Picture& dst, int x, int y, int width, int height, const Picture& src, int srcX, int srcY,
               RasterOp op = RasterOp::Copy, const Region* clip = nullptr);

void fillRect(Picture& dst, const Rect& r, std::uint32_t rgb, const Region* clip = nullptr);
void fillRegion(Picture& dst, const Region& region, std::uint32_t rgb, const Region* clip = nullptr);

// Copies srcRect of src scaled into dstRect of dst. Each target pixel takes
// the source pixel under its centre: rows and columns are dropped or
// repeated, never averaged. Target pixels whose source pixel lies outside
// src stay unchanged.
void stretchCopy(Picture& dst, const Rect& dstRect, const Picture& src, const Rect& srcRect,
                 const Region* clip = nullptr);

// Covers dst with copies of tile: rows of copies start at y = 0, and within
// a row the copies start at x = -offsetX. An empty tile draws nothing.
void tilePicture(Picture& dst, const Picture& tile, int offsetX = 0, const Region* clip = nullptr);

}  // namespace tesselino
