#pragma once
// The field background: a picture file tiled over the field from (0, 0).
// The file is read on every paint, so a file changed on disk shows at the
// next repair. A file that gives no usable picture (missing, undecodable,
// another extension, an empty bitmap) leaves the field a plain fill of
// kFallbackColour: the field stays repairable and nothing is reported.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Picture.h"
#include "platform/Region.h"

namespace tesselino {

class FieldBackground {
public:
    static constexpr std::uint32_t kFallbackColour = 0x808080;

    void SetPath(std::string path) { path_ = std::move(path); }
    const std::string& path() const { return path_; }

    // LoadFieldBackground: tiles the background over field inside clip
    // (everywhere when clip is null).
    void Paint(Picture& field, const Region* clip);

private:
    std::optional<Picture> ReadPicture() const;

    std::string path_;
};

}  // namespace tesselino
