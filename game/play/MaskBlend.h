#pragma once
// Lays a picture drawn over black onto another through its coverage mask
// (black where covered, white where not), per channel:
// target = target x mask / 255 + image, rounded, at most 255. Scaled down
// by area averaging, image and mask stay a matching pair (the image is then
// premultiplied by its coverage), so piece edges blend with what lies
// under them; with a mask of only 0 and 255 it is the sprite's AND and XOR.
#include "platform/Picture.h"

namespace tesselino {

// All three pictures 32 bits per pixel and of the same size.
void BlendThroughMask(Picture& target, const Picture& image, const Picture& mask);
// The same pixels, one at a time.
void BlendThroughMaskReference(Picture& target, const Picture& image, const Picture& mask);

}  // namespace tesselino
