#pragma once
// Where a picture goes when it is shown scaled to fit a box with a border of
// at least 5 pixels: the factor is the smaller of (box - 10) / picture on
// each axis, the size is rounded (a half to the even neighbour) and the
// rectangle is centred. Small pictures are enlarged.
#include "platform/Geometry.h"

#include <optional>

namespace tesselino {

// None when nothing sensible fits: an empty picture or a box of 10 pixels
// or less on an axis.
std::optional<Rect> FitPicture(int boxWidth, int boxHeight, int pictureWidth, int pictureHeight);

}  // namespace tesselino
