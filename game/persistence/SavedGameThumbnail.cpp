/*
 * Builds a file manager's preview of a saved game. MakeSavedGameThumbnail checks the requested
 * size and the input length, parses the file, and decodes the embedded motif, or the preview
 * picture when there is no motif, with the requested size as a bound. FitThumbnail then works out
 * the output dimensions from the longer side. It sends pictures whose longer side exceeds the size
 * to the box-averaging Shrink and all others to the bilinear Enlarge.
 */
#include "game/persistence/SavedGameThumbnail.h"

#include "game/persistence/SavedGameFile.h"
#include "platform/BitmapFile.h"
#include "platform/BoxScaler.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tesselino {

namespace {

// Bilinear, for the small preview shown larger.
Picture Enlarge(const Picture& source, int width, int height)
{
    // Each sample is placed at the pixel centre, so source position = (x + 0.5) * sx - 0.5,
    // clamped to the picture. For 100 pixels enlarged to 200, sx is 0.5 and x = 3 gives 1.25,
    // which blends pixel 1 at weight 0.75 with pixel 2 at 0.25.
    Picture target(width, height, 24);
    const int bpp = source.bytesPerPixel();
    const double sx = double(source.width()) / width;
    const double sy = double(source.height()) / height;
    for (int y = 0; y < height; ++y) {
        const double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, double(source.height() - 1));
        const int y0 = int(fy);
        // At the last row and column the neighbour is clamped to the pixel itself, so the weight
        // falls on one pixel and nothing is read past the edge.
        const int y1 = std::min(y0 + 1, source.height() - 1);
        const double wy = fy - y0;
        const std::uint8_t* row0 = source.row(y0);
        const std::uint8_t* row1 = source.row(y1);
        std::uint8_t* out = target.row(y);
        for (int x = 0; x < width; ++x, out += 3) {
            const double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, double(source.width() - 1));
            const int x0 = int(fx);
            const int x1 = std::min(x0 + 1, source.width() - 1);
            const double wx = fx - x0;
            for (int c = 0; c < 3; ++c) {
                // Only the first three bytes of each source pixel are read, stepping by the
                // source's bytesPerPixel, so a fourth channel is dropped and the output is always
                // 24 bits.
                const double top = row0[x0 * bpp + c] * (1 - wx) + row0[x1 * bpp + c] * wx;
                const double bottom = row1[x0 * bpp + c] * (1 - wx) + row1[x1 * bpp + c] * wx;
                out[c] = static_cast<std::uint8_t>(std::lround(top * (1 - wy) + bottom * wy));
            }
        }
    }
    return target;
}

Picture Shrink(const Picture& source, int width, int height)
{
    // The copy is converted so that BoxScaler gets rows in the same 24-bit layout whatever depth
    // the decoder produced.
    Picture rows = source;
    rows.convertTo(24);
    BoxScaler scaler(rows.width(), rows.height(), width, height);
    for (int y = 0; y < rows.height(); ++y)
        scaler.addRow(rows.row(y));
    return scaler.finish();
}

}  // namespace

Picture FitThumbnail(const Picture& picture, int size)
{
    if (picture.empty() || size < 1)
        return {};
    const int longer = std::max(picture.width(), picture.height());
    const auto side = [&](int length) {
        // Rounds to nearest in 64 bits, so length * size cannot overflow, and keeps at least one
        // pixel. For 1600 x 1200 at 256: width 256, height (1200*256 + 800) / 1600 = 192. For a
        // 1000 x 2 strip at 8, the height would round to 0 and becomes 1.
        return std::max(1, static_cast<int>((static_cast<std::int64_t>(length) * size + longer / 2) / longer));
    };
    const int width = side(picture.width());
    const int height = side(picture.height());
    // A picture whose longer side already equals size goes through Enlarge at its own dimensions.
    return longer > size ? Shrink(picture, width, height) : Enlarge(picture, width, height);
}

Result<Picture> MakeSavedGameThumbnail(std::span<const std::uint8_t> bytes, int size)
{
    if (size < kMinThumbnailSize || size > kMaxThumbnailSize)
        return Fail("thumbnail size " + std::to_string(size) + " is outside " + std::to_string(kMinThumbnailSize) +
                        ".." + std::to_string(kMaxThumbnailSize),
                    Problem::Kind::InvalidInput);
    // Both cheap checks come before parsing, so a refused size or oversized input costs no parse.
    if (bytes.size() > kMaxThumbnailInputBytes)
        return Fail("the file is larger than any saved game", Problem::Kind::TooLarge);
    const SavedGameFile file = TRY(ParseSavedGame(bytes));
    const bool motif = !file.Motif.empty();
    if (!motif && file.Preview.empty())
        return Fail("the saved game holds neither its motif nor a preview picture", Problem::Kind::NotFound);
    // Streamed and shrunk while it is read: a bitmap declaring a huge
    // picture costs only what its data holds.
    const auto picture = TRY(WithContext(DecodeBitmap(motif ? file.Motif : file.Preview, {size, size}),
                                         motif ? "embedded motif" : "preview picture"));
    return FitThumbnail(picture.picture, size);
}

}  // namespace tesselino
