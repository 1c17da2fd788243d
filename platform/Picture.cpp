/*
 * Stores pixels as rows of blue, green and red bytes, plus one zeroed byte at 32 bits, each row
 * padded up to a multiple of four bytes. reshape sets the size and format and zeroes the buffer;
 * the constructor, fill and convertTo build on it and on pixel and setPixel. Equality compares
 * size, format and colours, never the padding or the unused byte.
 */
#include "platform/Picture.h"

#include <algorithm>
#include <cstring>

namespace tesselino {

std::ptrdiff_t Picture::strideFor(int width, int bitsPerPixel)
{
    const std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(width) * (bitsPerPixel / 8);
    // Rounds the row up to a multiple of four: width 5 at 24 bits is 15 bytes, and (15 + 3) & ~3
    // gives 16.
    return (rowBytes + 3) & ~std::ptrdiff_t{3};
}

Picture::Picture(int width, int height, int bitsPerPixel)
{
    reshape(width, height, bitsPerPixel);
}

void Picture::reshape(int width, int height, int bitsPerPixel)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Any depth other than 32 becomes 24, so asking for 8 or 16 bits yields a 24-bit picture.
    bitsPerPixel_ = bitsPerPixel == 32 ? 32 : 24;
    stride_ = strideFor(width_, bitsPerPixel_);
    bytes_.assign(static_cast<std::size_t>(stride_) * height_, 0);  // keeps the capacity
}

std::uint32_t Picture::pixel(int x, int y) const
{
    const std::uint8_t* p = row(y) + x * bytesPerPixel();
    // Only three bytes are read, so the fourth byte of a 32-bit pixel never shows in the result.
    return p[0] | (p[1] << 8) | (std::uint32_t{p[2]} << 16);
}

void Picture::setPixel(int x, int y, std::uint32_t rgb)
{
    std::uint8_t* p = row(y) + x * bytesPerPixel();
    p[0] = rgb & 0xFF;
    p[1] = (rgb >> 8) & 0xFF;
    p[2] = (rgb >> 16) & 0xFF;
    if (bitsPerPixel_ == 32)
        p[3] = 0;
}

void Picture::fill(std::uint32_t rgb)
{
    if (empty())
        return;
    // Only row 0 is set pixel by pixel; each further row copies the whole stride of row 0, padding
    // included, which reshape left zero.
    for (int x = 0; x < width_; ++x)
        setPixel(x, 0, rgb);
    for (int y = 1; y < height_; ++y)
        std::memcpy(row(y), row(0), static_cast<std::size_t>(stride_));
}

void Picture::convertTo(int bitsPerPixel)
{
    if (bitsPerPixel != 24 && bitsPerPixel != 32)
        return;
    if (bitsPerPixel == bitsPerPixel_)
        return;
    // A fresh picture in the target format is filled and moved over this one, so this one's old
    // buffer is released rather than reused.
    Picture converted(width_, height_, bitsPerPixel);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            converted.setPixel(x, y, pixel(x, y));
    *this = std::move(converted);
}

bool operator==(const Picture& a, const Picture& b)
{
    if (a.width_ != b.width_ || a.height_ != b.height_ || a.bitsPerPixel_ != b.bitsPerPixel_)
        return false;
    if (a.empty())
        return true;
    for (int y = 0; y < a.height_; ++y) {
        if (a.bitsPerPixel_ == 24) {
            // No unused byte inside a 24-bit row: compare it whole.
            if (std::memcmp(a.row(y), b.row(y), std::size_t(a.width_) * 3) != 0)
                return false;
            continue;
        }
        // At 32 bits, pixel() drops the unused byte, so two pictures differing only there still
        // compare equal.
        for (int x = 0; x < a.width_; ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    }
    return true;
}

}  // namespace tesselino
