#include "game/play/FieldBackground.h"

#include "game/play/TileBitmap.h"
#include "platform/BitmapFile.h"
#include "platform/RasterOps.h"

namespace tesselino {

std::optional<Picture> FieldBackground::ReadPicture() const
{
    // Bitmaps only until the shared picture loader is in.
    if (path_.size() < 4 || (path_.substr(path_.size() - 4) != ".bmp" && path_.substr(path_.size() - 4) != ".BMP"))
        return std::nullopt;
    auto picture = ReadBitmapFile(path_);
    if (!picture)
        return std::nullopt;
    return std::move(*picture);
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
