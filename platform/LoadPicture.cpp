/*
 * Reads a whole picture file through a read-only mapping of at most 1 GiB and hands its bytes to
 * one decoder. The decoder is picked from the leading bytes and, only when they match no known
 * signature, from the extension. An empty file fails as Incomplete before any detection. When the
 * choice came from the name, an Incomplete from the decoder is reported as InvalidInput.
 */
#include "platform/LoadPicture.h"

#include "platform/BitmapFile.h"
#include "platform/HeifFile.h"
#include "platform/JpegFile.h"
#include "platform/MappedFile.h"
#include "platform/PngFile.h"
#include "platform/WebpFile.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <span>

namespace tesselino {

namespace {

using Bytes = std::span<const std::uint8_t>;

enum class Format { None, Jpeg, Png, Webp, Heif, Bitmap };

// A picture file larger than this is no picture we could show.
constexpr std::uint64_t kMaxFileBytes = std::uint64_t{1} << 30;

// The size check comes before memcmp, so a file shorter than offset + length is simply no match;
// the WebP test at offset 8 thus needs at least 12 bytes.
bool StartsWith(Bytes bytes, const char* magic, std::size_t length, std::size_t offset = 0)
{
    return bytes.size() >= offset + length && std::memcmp(bytes.data() + offset, magic, length) == 0;
}

Format FormatByContent(Bytes bytes)
{
    if (StartsWith(bytes, "\xFF\xD8\xFF", 3))
        return Format::Jpeg;
    if (StartsWith(bytes, "\x89PNG\r\n\x1A\n", 8))
        return Format::Png;
    if (StartsWith(bytes, "RIFF", 4) && StartsWith(bytes, "WEBP", 4, 8))
        return Format::Webp;
    // The two-byte "BM" signature is the loosest test and is tried only after all the others.
    if (LooksLikeHeif(bytes))
        return Format::Heif;
    if (StartsWith(bytes, "BM", 2))
        return Format::Bitmap;
    return Format::None;
}

Format FormatByName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "/a.b/photo" has no extension, while
    // "Photo.JPG" lowers to "jpg" and reads as JPEG.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return Format::None;
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == "jpg" || ext == "jpeg" || ext == "jpe" || ext == "jfif")
        return Format::Jpeg;
    if (ext == "png")
        return Format::Png;
    if (ext == "webp")
        return Format::Webp;
    if (ext == "heic" || ext == "heif" || ext == "hif" || ext == "avif")
        return Format::Heif;
    if (ext == "bmp" || ext == "dib")
        return Format::Bitmap;
    return Format::None;
}

}  // namespace

Result<LoadedPicture> LoadPicture(const std::string& path, PictureFit fit)
{
    const MappedFile file = TRY(MappedFile::Open(path, kMaxFileBytes));
    const Bytes bytes = file.bytes();
    if (bytes.empty())
        return Fail("\"" + path + "\" is empty", Problem::Kind::Incomplete);
    Format format = FormatByContent(bytes);
    // True only when no signature matched.
    const bool byName = format == Format::None;
    if (byName)
        format = FormatByName(path);
    // Starts as the Unsupported failure, which Format::None leaves in place.
    Result<LoadedPicture> result = Fail("\"" + path + "\" is no picture of a known kind", Problem::Kind::Unsupported);
    switch (format) {
    case Format::Jpeg: result = DecodeJpeg(bytes, fit); break;
    case Format::Png: result = DecodePng(bytes, fit); break;
    case Format::Webp: result = DecodeWebp(bytes, fit); break;
    case Format::Heif: result = DecodeHeif(bytes, fit); break;
    case Format::Bitmap: result = DecodeBitmap(bytes, fit); break;
    case Format::None: break;
    }
    // Bytes that do not even begin like their kind are no cut-off picture
    // but something else under a picture's name.
    if (!result && byName && result.error().kind == Problem::Kind::Incomplete)
        result.error().kind = Problem::Kind::InvalidInput;
    return result;
}

}  // namespace tesselino
