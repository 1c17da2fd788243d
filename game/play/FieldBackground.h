#pragma once
// The field background: a picture file tiled over the field from (0, 0).
// The file is looked at on every paint, so a file changed on disk shows at
// the next repair; it is decoded again only when its size or modification
// time changed, since a drop repairs the field every time. A file that gives no usable picture (missing, undecodable,
// another extension, an empty bitmap) leaves the field a plain fill of
// kFallbackColour: the field stays repairable and nothing is reported.
#include <cstdint>
#include <filesystem>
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
    const Picture* ReadPicture();

    std::string path_;
    // The last file read: its path, size and time, and what it gave.
    std::string readPath_;
    std::uintmax_t readSize_ = 0;
    std::filesystem::file_time_type readTime_{};
    std::optional<Picture> read_;
};

}  // namespace tesselino
