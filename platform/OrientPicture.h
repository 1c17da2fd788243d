#pragma once
// Turns and mirrors a picture by an Exif orientation value.
#include "platform/Picture.h"

namespace tesselino {

// The picture as it must be shown when its file says orientation (1..8):
// 2 mirrors left-right, 3 turns half a turn, 4 mirrors top-bottom,
// 5 mirrors along the main diagonal, 6 turns a quarter clockwise, 7 mirrors
// along the other diagonal, 8 turns a quarter anticlockwise. Any other value
// leaves the picture as it is. Keeps the pixel format.
Picture OrientPicture(Picture picture, int orientation);

}  // namespace tesselino
