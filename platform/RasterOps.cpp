/*
 * Pixel drawing on Picture buffers of 3 or 4 bytes per pixel, stored blue, green, red, then an
 * unused byte written as zero. Each public operation narrows its work to a rectangle in target
 * coordinates and hands it, with the optional clip region, to forEachClippedSpan, which calls back
 * once per row with a half-open x range. The callbacks work on raw row pointers from Picture::row.
 * combineRun and fillRun do the byte work of one run, while storePixel and loadPixel convert a
 * single pixel to and from 0x00RRGGBB.
 */
#include "platform/RasterOps.h"

#include "platform/ClipSpans.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tesselino {

namespace {

Rect boundsOf(const Picture& p)
{
    // Rect is left, top, right, bottom with right and bottom exclusive, so this covers every
    // pixel.
    return {0, 0, p.width(), p.height()};
}

// Example: 0x00112233 is stored as bytes 33 22 11, plus 00 for 4-byte pixels whatever rgb's top
// byte holds.
void storePixel(std::uint8_t* p, std::uint32_t rgb, int bytesPerPixel)
{
    p[0] = rgb & 0xFF;
    p[1] = (rgb >> 8) & 0xFF;
    p[2] = (rgb >> 16) & 0xFF;
    if (bytesPerPixel == 4)
        p[3] = 0;
}

std::uint32_t loadPixel(const std::uint8_t* p)
{
    // The fourth byte, if any, is ignored; p[2] is widened so the shift by 16 stays unsigned.
    return p[0] | (p[1] << 8) | (std::uint32_t{p[2]} << 16);
}

// One run of count pixels from s to d.
void combineRun(std::uint8_t* d, int dBpp, const std::uint8_t* s, int sBpp, int count, RasterOp op)
{
    // With equal formats a run is one contiguous byte range, so Copy is a single memmove and And
    // and Xor go byte by byte, the fourth byte included.
    if (dBpp == sBpp) {
        const std::size_t bytes = static_cast<std::size_t>(count) * dBpp;
        switch (op) {
        case RasterOp::Copy: std::memmove(d, s, bytes); break;
        case RasterOp::And:
            for (std::size_t i = 0; i < bytes; ++i)
                d[i] &= s[i];
            break;
        case RasterOp::Xor:
            for (std::size_t i = 0; i < bytes; ++i)
                d[i] ^= s[i];
            break;
        }
        return;
    }
    // Mixed formats: the three colour bytes combine, the unused byte is zero.
    for (int i = 0; i < count; ++i, d += dBpp, s += sBpp) {
        switch (op) {
        case RasterOp::Copy:
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            break;
        case RasterOp::And:
            d[0] &= s[0];
            d[1] &= s[1];
            d[2] &= s[2];
            break;
        case RasterOp::Xor:
            d[0] ^= s[0];
            d[1] ^= s[1];
            d[2] ^= s[2];
            break;
        }
        // For 4-byte targets the fourth byte is written as zero after every op.
        if (dBpp == 4)
            d[3] = 0;
    }
}

void fillRun(std::uint8_t* d, int bpp, int count, std::uint32_t rgb)
{
    if (bpp == 4) {
        // The word is built once with the top byte masked off; memcpy avoids unaligned 4-byte
        // stores.
        const std::uint32_t word = rgb & 0xFFFFFF;
        for (int i = 0; i < count; ++i)
            std::memcpy(d + 4 * i, &word, 4);  // little-endian: B, G, R, 0
        return;
    }
    for (int i = 0; i < count; ++i, d += 3)
        storePixel(d, rgb, 3);
}

}  // namespace

void copyBlock(Picture& dst, int x, int y, int width, int height, const Picture& src, int srcX, int srcY, RasterOp op,
               const Region* clip)
{
    if (width <= 0 || height <= 0 || dst.empty() || src.empty())
        return;
    // In 64 bits, so far-off positions cannot overflow into the pictures.
    const std::int64_t shiftX = std::int64_t{x} - srcX;
    const std::int64_t shiftY = std::int64_t{y} - srcY;
    // The area is the intersection of the requested block, the target picture and the source
    // picture shifted into target coordinates. Example: x 10, srcX 15, width 20, source width 12
    // gives shiftX -5, left 10 and right min(30, target width, 7) = 7, so nothing is drawn.
    const std::int64_t left = std::max({std::int64_t{x}, std::int64_t{0}, shiftX});
    const std::int64_t top = std::max({std::int64_t{y}, std::int64_t{0}, shiftY});
    const std::int64_t right = std::min({std::int64_t{x} + width, std::int64_t{dst.width()}, shiftX + src.width()});
    const std::int64_t bottom = std::min({std::int64_t{y} + height, std::int64_t{dst.height()}, shiftY + src.height()});
    if (left >= right || top >= bottom)
        return;
    const Rect area{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
    if (&src == &dst) {
        // Overlapping rows would read what this call already changed.
        Picture block(area.width(), area.height(), src.bitsPerPixel());
        copyBlock(block, 0, 0, area.width(), area.height(), src, static_cast<int>(area.left - shiftX),
                  static_cast<int>(area.top - shiftY));
        copyBlock(dst, area.left, area.top, area.width(), area.height(), block, 0, 0, op, clip);
        return;
    }
    const int dBpp = dst.bytesPerPixel();
    const int sBpp = src.bytesPerPixel();
    auto run = [&](int row, int from, int to) {
        // Target x maps to source x - shiftX and target row to row - shiftY; area already lies
        // inside both pictures.
        combineRun(dst.row(row) + from * dBpp, dBpp, src.row(static_cast<int>(row - shiftY)) + (from - shiftX) * sBpp,
                   sBpp, to - from, op);
    };
    forEachClippedSpan(area, clip, run);
}

void fillRect(Picture& dst, const Rect& r, std::uint32_t rgb, const Region* clip)
{
    const int bpp = dst.bytesPerPixel();
    // The rectangle is cut to the picture first so no span leaves the rows.
    forEachClippedSpan(r.intersected(boundsOf(dst)), clip,
                       [&](int y, int left, int right) { fillRun(dst.row(y) + left * bpp, bpp, right - left, rgb); });
}

void fillRegion(Picture& dst, const Region& region, std::uint32_t rgb, const Region* clip)
{
    const int bpp = dst.bytesPerPixel();
    forEachClippedSpan(boundsOf(dst), region, clip,
                       [&](int y, int left, int right) { fillRun(dst.row(y) + left * bpp, bpp, right - left, rgb); });
}

void stretchCopy(Picture& dst, const Rect& dstRect, const Picture& src, const Rect& srcRect, const Region* clip)
{
    if (dstRect.empty() || srcRect.empty() || src.empty())
        return;
    const Rect area = dstRect.intersected(boundsOf(dst));
    if (area.empty())
        return;
    // Source column and row under each target pixel centre.
    auto sample = [](int i, int dstSize, int srcSize, int srcStart) {
        // Gives floor((2i+1)·srcSize / (2·dstSize)) in 64 bits. Example: dstSize 4, srcSize 2
        // gives 0, 0, 1, 1, so each source column is repeated twice.
        return srcStart + static_cast<int>((std::int64_t{2} * i + 1) * srcSize / (std::int64_t{2} * dstSize));
    };
    // Every row uses the same column mapping, so it is computed once for the area.
    std::vector<int> columns(static_cast<std::size_t>(area.width()));
    for (int x = area.left; x < area.right; ++x)
        columns[static_cast<std::size_t>(x - area.left)] =
            sample(x - dstRect.left, dstRect.width(), srcRect.width(), srcRect.left);
    const int dBpp = dst.bytesPerPixel();
    const int sBpp = src.bytesPerPixel();
    forEachClippedSpan(area, clip, [&](int y, int left, int right) {
        const int sy = sample(y - dstRect.top, dstRect.height(), srcRect.height(), srcRect.top);
        // srcRect may reach outside src; such rows and columns are skipped and their target pixels
        // keep their values.
        if (sy < 0 || sy >= src.height())
            return;
        const std::uint8_t* srow = src.row(sy);
        std::uint8_t* d = dst.row(y) + left * dBpp;
        for (int x = left; x < right; ++x, d += dBpp) {
            const int sx = columns[static_cast<std::size_t>(x - area.left)];
            if (sx >= 0 && sx < src.width())
                storePixel(d, loadPixel(srow + sx * sBpp), dBpp);
        }
    });
}

void tilePicture(Picture& dst, const Picture& tile, int offsetX, const Region* clip)
{
    if (tile.empty())
        return;
    const int tw = tile.width();
    const int th = tile.height();
    const int dBpp = dst.bytesPerPixel();
    const int sBpp = tile.bytesPerPixel();
    forEachClippedSpan(boundsOf(dst), clip, [&](int y, int left, int right) {
        // Tile rows start at y = 0 and y is never negative here, so y % th is a valid row.
        const std::uint8_t* srow = tile.row(y % th);
        std::uint8_t* d = dst.row(y);
        // Computed in 64 bits so left + offsetX cannot overflow; % may give a negative result,
        // fixed below. Example: left 0, offsetX -3, tw 10 gives -3, then 7.
        int tx = static_cast<int>((std::int64_t{left} + offsetX) % tw);
        if (tx < 0)
            tx += tw;
        for (int x = left; x < right;) {
            // Each piece runs to the tile's right edge or the span's end; every later piece starts
            // at tile column 0.
            const int count = std::min(right - x, tw - tx);
            combineRun(d + x * dBpp, dBpp, srow + tx * sBpp, sBpp, count, RasterOp::Copy);
            x += count;
            tx = 0;
        }
    });
}

}  // namespace tesselino
