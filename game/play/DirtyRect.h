#pragma once
// Collecting the part of a picture that changed, as one rectangle.
#include "platform/Geometry.h"

namespace tesselino {

// The smallest rectangle holding both; an empty one adds nothing.
inline Rect UniteRects(const Rect& a, const Rect& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace tesselino
