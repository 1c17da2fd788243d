#include "game/play/FieldBackground.h"

#include "game/play/TileBitmap.h"
#include "game/engine/LoadPicture.h"
#include "platform/RasterOps.h"

namespace tesselino {

std::optional<Picture> FieldBackground::ReadPicture() const
{
    return LoadPicture(path_);
}

void FieldBackground::Paint(Picture& field, const Region* clip)
{
    const std::optional<Picture> tile = ReadPicture();
    if (tile && !tile->empty())
        TileBitmap(field, *tile, 0, clip);
    else
        fillRect(field, {0, 0, field.width(), field.height()}, kFallbackColour, clip);
}

}  // namespace tesselino
