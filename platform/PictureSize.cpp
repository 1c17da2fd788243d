#include "platform/PictureSize.h"

#include <algorithm>
#include <cstdint>

namespace tesselino {

namespace {

// numerator / denominator rounded to the nearest integer, a half to even.
std::int64_t RoundedQuotient(std::int64_t numerator, std::int64_t denominator)
{
    std::int64_t q = numerator / denominator;
    const std::int64_t r = numerator % denominator;
    if (2 * r > denominator || (2 * r == denominator && (q & 1)))
        ++q;
    return q;
}

}  // namespace

PictureSize FitInside(PictureSize picture, PictureSize box)
{
    if (picture.width <= 0 || picture.height <= 0 || box.width <= 0 || box.height <= 0)
        return picture;
    if (picture.width <= box.width && picture.height <= box.height)
        return picture;
    const std::int64_t w = picture.width, h = picture.height;
    // Wider than the box's aspect: the width is the limit.
    if (w * box.height >= h * box.width) {
        const auto height = RoundedQuotient(h * box.width, w);
        return {box.width, static_cast<int>(std::clamp<std::int64_t>(height, 1, box.height))};
    }
    const auto width = RoundedQuotient(w * box.height, h);
    return {static_cast<int>(std::clamp<std::int64_t>(width, 1, box.width)), box.height};
}

}  // namespace tesselino
