/*
 * Picks a reader by the upper-cased extension, checks with stat that the path exists, then either
 * reads the whole file and decodes it as JPEG or passes the path to the bitmap reader; each
 * failure hands its reason to Fail, which writes it into error when one is given.
 */
#include "game/engine/LoadPicture.h"

#include "platform/BitmapFile.h"
#include "platform/FileBytes.h"
#include "platform/JpegFile.h"

#include <algorithm>
#include <cctype>
#include <sys/stat.h>

namespace tesselino {

namespace {

// The extension of the file name, upper case, with its dot; empty when none.
std::string UpperExtension(const std::string& path)
{
    // A dot before the last slash belongs to a directory, so "a.b/motif" has no extension, while
    // "a/b.jpg" gives ".JPG".
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = path.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ext;
}

std::optional<Picture> Fail(std::string* error, std::string message)
{
    if (error)
        *error = std::move(message);
    return std::nullopt;
}

}  // namespace

std::optional<Picture> LoadPicture(const std::string& path, std::string* error)
{
    if (error)
        error->clear();
    const std::string ext = UpperExtension(path);
    if (ext != ".BMP" && ext != ".JPG")
        return Fail(error, "\"" + path + "\" is neither a .BMP nor a .JPG file");
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return Fail(error, "\"" + path + "\" does not exist");
    if (ext == ".JPG") {
        // The read is limited to 256 << 20 bytes, that is 256 MiB.
        auto bytes = ReadFileBytes(path, std::size_t{256} << 20);
        if (!bytes)
            return Fail(error, bytes.error());
        auto picture = DecodeJpeg(*bytes);
        if (!picture)
            return Fail(error, picture.error().message);
        return std::move(picture->picture);
    }
    auto picture = ReadBitmapFile(path);
    if (!picture) {
        // The reason is still recorded, but an empty picture is returned instead of none.
        Fail(error, picture.error().message);
        return Picture();
    }
    return std::move(*picture);
}

}  // namespace tesselino
