#pragma once
// JPEG pictures through libjpeg. Decoding takes greyscale, colour (YCbCr or
// RGB) and CMYK/YCCK files, baseline or progressive, applies the Exif
// orientation and an embedded ICC profile, and streams the rows into the
// scaler: a picture far larger than the box is first shrunk by libjpeg's DCT
// scaling (1/2, 1/4, 1/8) and never held whole. A progressive file keeps its
// coefficients in a JpegCoefficientStore, which holds only what the scaled
// transform reads. Errors come back as problems, never as an exit: a file
// that ends before its picture data does is Incomplete (one that lacks only
// its end marker is whole), damage names the byte where libjpeg stood.
// Files with an unreasonable number of progressive scans are refused.
#include "platform/LoadedPicture.h"
#include "platform/Picture.h"
#include "platform/Problem.h"

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

namespace tesselino {

Result<LoadedPicture> DecodeJpeg(std::span<const std::uint8_t> bytes, PictureFit fit = {});

// Baseline JPEG of a 24- or 32-bit picture; quality 1..100. With fullColour
// every colour sample is kept (4:4:4) instead of one for each 2 x 2 pixels,
// for pictures with sharp coloured edges. A progressive file sends the
// picture coarse first, then finer, in several scans.
Result<std::vector<std::uint8_t>> EncodeJpeg(const Picture& picture, int quality = 90, bool fullColour = false,
                                             bool progressive = false);
// Replaces the file atomically.
Result<void> WriteJpegFile(const std::string& path, const Picture& picture, int quality = 90, bool fullColour = false);

}  // namespace tesselino
