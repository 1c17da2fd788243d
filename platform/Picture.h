#pragma once
// A picture in Windows DIB byte order: each pixel is blue, green, red and,
// at 32 bits per pixel, one unused byte. Rows run top-down in memory and are
// 4-byte aligned, so a QImage can wrap the bytes without a copy
// (Format_RGB32 for 32 bits, Format_BGR888 for 24 bits).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/LargePageAllocator.h"

namespace tesselino {

class Picture {
public:
    Picture() = default;
    // A black picture. Sizes below zero count as zero.
    Picture(int width, int height, int bitsPerPixel);

    int width() const { return width_; }
    int height() const { return height_; }
    int bitsPerPixel() const { return bitsPerPixel_; }
    int bytesPerPixel() const { return bitsPerPixel_ / 8; }
    std::ptrdiff_t stride() const { return stride_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    std::uint8_t* row(int y) { return bytes_.data() + y * stride_; }
    const std::uint8_t* row(int y) const { return bytes_.data() + y * stride_; }
    std::uint8_t* data() { return bytes_.data(); }
    const std::uint8_t* data() const { return bytes_.data(); }
    std::size_t sizeInBytes() const { return bytes_.size(); }

    // A pixel as 0x00RRGGBB (the little-endian word of a 32-bit DIB pixel).
    std::uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t rgb);

    // Makes this a black picture of the given size in the memory it already
    // holds, when that is large enough: memory fresh from the system costs a
    // page fault per 4 KiB at first touch, more than the work of a small game.
    void reshape(int width, int height, int bitsPerPixel);
    // Fills every pixel with 0x00RRGGBB.
    void fill(std::uint32_t rgb);
    // Changes the pixel format in place, keeping the colours.
    void convertTo(int bitsPerPixel);

    static std::ptrdiff_t strideFor(int width, int bitsPerPixel);

    friend bool operator==(const Picture& a, const Picture& b);

private:
    int width_ = 0;
    int height_ = 0;
    int bitsPerPixel_ = 24;
    std::ptrdiff_t stride_ = 0;
    std::vector<std::uint8_t, LargePageAllocator<std::uint8_t>> bytes_;
};

}  // namespace tesselino
