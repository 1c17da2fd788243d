#pragma once
// JPEG pictures through libjpeg. Decoding gives a 24-bit picture from
// greyscale, colour (YCbCr or RGB) and CMYK/YCCK files; errors come back as
// messages, never as an exit. The image size is checked against
// PictureLimits before pixel memory is allocated, and files with an
// unreasonable number of progressive scans are refused.
#include "platform/Picture.h"

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

namespace tesselino {

std::expected<Picture, std::string> DecodeJpeg(std::span<const std::uint8_t> bytes);
std::expected<Picture, std::string> ReadJpegFile(const std::string& path);

// Baseline JPEG of a 24- or 32-bit picture; quality 1..100.
std::expected<std::vector<std::uint8_t>, std::string> EncodeJpeg(const Picture& picture,
                                                                 int quality = 90);
// Replaces the file atomically.
std::expected<void, std::string> WriteJpegFile(const std::string& path, const Picture& picture,
                                               int quality = 90);

}  // namespace tesselino
