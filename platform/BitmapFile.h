#pragma once
// Windows bitmap files (.BMP).
//
// Reading accepts 1, 4 and 8 bits per pixel with a palette, 16, 24 and 32
// bits, rows bottom-up or top-down, uncompressed, run-length compressed
// (RLE8, RLE4) or with colour masks (bit fields) at 16 and 32 bits, and info
// headers of 40, 52, 56, 108 and 124 bytes. Embedded JPEG/PNG and the old
// 12-byte header are refused with a message. Every size in the file is checked against the
// bytes present and against PictureLimits before anything is allocated.
//
// The result has 32 bits per pixel for a 32-bit file (the fourth byte is
// cleared, alpha is ignored) and 24 bits per pixel for every other file.
//
// Writing produces a 14-byte file header, a 40-byte info header and
// uncompressed rows bottom-up at 24 or 32 bits per pixel; the resolution
// fields are 0, the size fields are filled in.
#include "platform/LoadedPicture.h"
#include "platform/Picture.h"
#include "platform/Problem.h"

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

namespace tesselino {

Result<Picture> ReadBitmap(std::span<const std::uint8_t> bytes);
Result<Picture> ReadBitmapFile(const std::string& path);

// The same pixels through the picture assembler (upright, 24 bits, shrunk to
// fit), decoded row by row without holding the whole picture: a file that
// declares a huge picture costs what its data holds, not what it declares.
Result<LoadedPicture> DecodeBitmap(std::span<const std::uint8_t> bytes, PictureFit fit);

// bitsPerPixel 32 writes 32-bit pixels; any other value writes 24-bit pixels.
std::vector<std::uint8_t> WriteBitmap(const Picture& picture, int bitsPerPixel = 24);
// Replaces the file atomically; a failure leaves the previous file untouched.
Result<void> WriteBitmapFile(const std::string& path, const Picture& picture, int bitsPerPixel = 24);

}  // namespace tesselino
