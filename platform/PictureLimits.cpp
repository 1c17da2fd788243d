/*
 * Validates picture sizes a file declares, before anything is allocated for them. Both checks
 * return an empty success or a Problem whose kind tells a negative size, a side over the limit and
 * too many pixels apart, with the offending size in the message.
 */
#include "platform/PictureLimits.h"

#include <string>

namespace tesselino {

namespace {

std::string SizeText(std::int64_t width, std::int64_t height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

Result<void> CheckPictureSides(std::int64_t width, std::int64_t height)
{
    if (width < 0 || height < 0)
        return Fail("negative picture size " + SizeText(width, height), Problem::Kind::InvalidInput);
    if (width > kMaxPictureSide || height > kMaxPictureSide)
        return Fail("picture size " + SizeText(width, height) + " exceeds " + std::to_string(kMaxPictureSide) +
                        " pixels per side",
                    Problem::Kind::TooLarge);
    return {};
}

Result<void> CheckPictureSize(std::int64_t width, std::int64_t height)
{
    TRY(CheckPictureSides(width, height));

    // Once the side check passes, each side is at most 30000, so the 64-bit product cannot
    // overflow; 10000 x 8000 gives 80 000 000 pixels, above the limit of 67 108 864, and fails.
    if (width * height > kMaxPicturePixels)
        return Fail("picture of " + SizeText(width, height) + " pixels is too large to hold whole",
                    Problem::Kind::TooLargeToHold);
    return {};
}

}  // namespace tesselino
