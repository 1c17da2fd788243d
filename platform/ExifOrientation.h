#pragma once
// The orientation tag of a camera's Exif data: how the stored picture must be
// turned and mirrored to stand as the camera showed it.
#include <cstdint>
#include <span>

namespace tesselino {

// Reads tag 0x0112 from the first directory of Exif data (a TIFF structure,
// with or without the "Exif\0\0" prefix of JPEG and some WebP files).
// Gives 1 (as stored) when the data holds no valid orientation.
int ExifOrientation(std::span<const std::uint8_t> exif);

// Orientations 5 to 8 exchange width and height.
inline bool OrientationSwapsSides(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

}  // namespace tesselino
