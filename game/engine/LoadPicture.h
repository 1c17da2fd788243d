#pragma once
// Reads a motif or background picture, choosing the reader by the file name's
// extension without regard to case: ".BMP" reads a Windows bitmap, ".JPG"
// decodes a JPEG; any other extension (".JPEG" too) gives none.
//
// A missing file gives none. A damaged ".JPG" gives none; a damaged ".BMP"
// gives an empty 0 x 0 picture. Nothing is shown to the user: when error is
// given it receives the reason, for a caller that wants to show it.
#include "platform/Picture.h"

#include <optional>
#include <string>

namespace tesselino {

std::optional<Picture> LoadPicture(const std::string& path, std::string* error = nullptr);

}  // namespace tesselino
