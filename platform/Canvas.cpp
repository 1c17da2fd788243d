/*
 * Sets or narrows the canvas clip and fills through it; intersecting with no clip set just takes
 * the new region as the clip, since the whole picture was drawable.
 */
#include "platform/Canvas.h"

#include "platform/Path.h"

namespace tesselino {

void Canvas::setClip(const Region& region, ClipMode mode)
{
    if (mode == ClipMode::Intersect && clip_)
        clip_->intersect(region);
    else
        clip_ = region;
}

void Canvas::setClip(Region&& region, ClipMode mode)
{
    if (mode == ClipMode::Intersect && clip_)
        clip_->intersect(region);
    else
        clip_ = std::move(region);
}

void Canvas::clipToPath(const Path& path, ClipMode mode)
{
    setClip(Region::fromPath(path), mode);
}

void Canvas::fill(std::uint32_t rgb)
{
    // The whole picture as one rectangle; fillRect passes the current clip along, so only pixels
    // inside it change.
    fillRect({0, 0, picture_->width(), picture_->height()}, rgb);
}

}  // namespace tesselino
