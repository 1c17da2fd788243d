/*
 * Tiles a background picture file over the field, inside a clip region when one is given. The
 * decoded picture is cached by path, size and modification time, so a repaint decodes again only
 * when the file changed. When there is no usable picture, the field gets a plain fill.
 */
#include "game/play/FieldBackground.h"

#include "game/play/TileBitmap.h"
#include "platform/LoadPicture.h"
#include "platform/RasterOps.h"

namespace tesselino {

const Picture* FieldBackground::ReadPicture()
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path_, error);
    // The time is only asked for when the size was read. Any error drops the cache, so a file that
    // comes back is decoded again.
    const auto time = error ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(path_, error);
    if (error) {
        readPath_.clear();
        read_.reset();
        return nullptr;
    }
    if (readPath_ != path_ || readSize_ != size || readTime_ != time) {
        // The field is 2000 x 1600: a larger picture is shrunk to fit it.
        auto picture = LoadPicture(path_, {2000, 1600});
        read_ = picture ? std::optional<Picture>(std::move(picture->picture)) : std::nullopt;
        readPath_ = path_;
        readSize_ = size;
        readTime_ = time;
    }
    // A decoded but empty picture counts as no picture.
    return read_ && !read_->empty() ? &*read_ : nullptr;
}

void FieldBackground::Paint(Picture& field, const Region* clip)
{
    if (const Picture* tile = ReadPicture())
        TileBitmap(field, *tile, 0, clip);
    else
        fillRect(field, {0, 0, field.width(), field.height()}, kFallbackColour, clip);
}

}  // namespace tesselino
