#pragma once
// What reading a picture file gives: the picture ready for use (upright,
// sRGB, 24 bits, inside the box it was asked to fit) and the picture's own
// upright size in the file.
#include "platform/Picture.h"
#include "platform/PictureSize.h"

namespace tesselino {

struct LoadedPicture {
    Picture picture;
    PictureSize original;

    bool scaled() const { return picture.width() != original.width || picture.height() != original.height; }
};

// The box a picture is shrunk to fit into; a box of 0 x 0 keeps every picture
// at its own size (then a picture must be small enough to hold whole).
struct PictureFit {
    int maxWidth = 0;
    int maxHeight = 0;

    bool limited() const { return maxWidth > 0 && maxHeight > 0; }
};

}  // namespace tesselino
