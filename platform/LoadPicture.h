#pragma once
// Reads a motif or background picture: JPEG, PNG, WebP, HEIC/HEIF, AVIF or
// Windows bitmap. The reader is chosen by the file's first bytes, and only
// when they say nothing by the name's extension (without regard to case).
//
// The picture comes upright (Exif orientation, HEIF transforms), in sRGB
// (embedded ICC profile converted) and at 24 bits, shrunk with its aspect
// kept to fit inside the box, which for a motif is 1600 x 1200. The result
// also tells the picture's own size.
//
// Failures, by Problem::Kind: NotFound (no such file), Unsupported (no reader
// takes it), TooLarge (beyond what can be decoded at all) and InvalidInput
// (damaged). PictureProblemText gives the player's sentence for each.
#include "platform/LoadedPicture.h"
#include "platform/Problem.h"

#include <string>

namespace tesselino {

inline constexpr PictureFit kMotifFit{1600, 1200};

Result<LoadedPicture> LoadPicture(const std::string& path, PictureFit fit = kMotifFit);

}  // namespace tesselino
