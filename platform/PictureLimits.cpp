#include "platform/PictureLimits.h"

namespace tesselino {

std::string CheckPictureSize(std::int64_t width, std::int64_t height)
{
    if (width < 0 || height < 0)
        return "negative picture size " + std::to_string(width) + " x " + std::to_string(height);
    if (width > kMaxPictureSide || height > kMaxPictureSide)
        return "picture size " + std::to_string(width) + " x " + std::to_string(height) +
               " exceeds " + std::to_string(kMaxPictureSide) + " pixels per side";
    if (width * height > kMaxPicturePixels)
        return "picture of " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels is too large";
    return {};
}

}  // namespace tesselino
