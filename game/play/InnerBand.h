#pragma once
// The rim of a region: the pixels of the region that lie within width
// pixels (rows, columns or diagonals) of a pixel outside it. An outline
// drawn there follows the shape's curves and stays on its own pixels, so a
// piece drawn over it later covers it as it covers the piece.
#include "platform/Region.h"

namespace tesselino {

// The region shrunk by width on every side: a pixel stays when every pixel
// within width rows and columns of it belongs to the region.
Region Eroded(const Region& region, int width);

// region minus Eroded(region, width).
Region InnerBand(const Region& region, int width);

}  // namespace tesselino
