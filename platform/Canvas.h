#pragma once
// A picture with a current clip region, the way drawing code expects a
// device context: set or narrow the clip, then draw through it. Without a
// clip the whole picture is drawn on; an empty clip draws nothing.
#include "platform/Geometry.h"
#include "platform/Picture.h"
#include "platform/RasterOps.h"
#include "platform/Region.h"

#include <cstdint>
#include <optional>

namespace tesselino {

class Path;

enum class ClipMode {
    Replace,    // the new region becomes the clip
    Intersect,  // the clip becomes its common part with the new region
};

class Canvas {
public:
    explicit Canvas(Picture& picture) : picture_(&picture) {}

    Picture& picture() const { return *picture_; }

    void setClip(const Region& region, ClipMode mode = ClipMode::Replace);
    void setClip(Region&& region, ClipMode mode = ClipMode::Replace);
    // Clips to the inside of path (see Region::fromPath).
    void clipToPath(const Path& path, ClipMode mode = ClipMode::Replace);
    void removeClip() { clip_.reset(); }
    // The clip region, or null when there is none.
    const Region* clip() const { return clip_ ? &*clip_ : nullptr; }

    void copyBlock(int x, int y, int width, int height, const Picture& src, int srcX, int srcY,
                   RasterOp op = RasterOp::Copy)
    {
        tesselino::copyBlock(*picture_, x, y, width, height, src, srcX, srcY, op, clip());
    }
    // Fills the whole picture inside the clip.
    void fill(std::uint32_t rgb);
    void fillRect(const Rect& r, std::uint32_t rgb) { tesselino::fillRect(*picture_, r, rgb, clip()); }
    void fillRegion(const Region& region, std::uint32_t rgb) { tesselino::fillRegion(*picture_, region, rgb, clip()); }
    void stretchCopy(const Rect& dstRect, const Picture& src, const Rect& srcRect)
    {
        tesselino::stretchCopy(*picture_, dstRect, src, srcRect, clip());
    }
    void tile(const Picture& tile, int offsetX = 0) { tilePicture(*picture_, tile, offsetX, clip()); }

private:
    Picture* picture_;
    std::optional<Region> clip_;
};

}  // namespace tesselino
