#pragma once
// The on-disk layout of Windows bitmap files, little-endian and packed.
#include <bit>
#include <cstddef>
#include <cstdint>

namespace tesselino {

static_assert(std::endian::native == std::endian::little,
              "bitmap headers are read by copying bytes into packed structs");

#pragma pack(push, 1)
struct BitmapFileHeader {
    std::uint16_t type;  // "BM"
    std::uint32_t fileSize;
    std::uint16_t reserved1;
    std::uint16_t reserved2;
    std::uint32_t pixelOffset;  // from the start of the file
};

// The 40-byte info header. The larger variants (52, 56, 108, 124 bytes) begin
// with it; the first three of their extra fields are the colour masks.
struct BitmapInfoHeader {
    std::uint32_t headerSize;
    std::int32_t width;
    std::int32_t height;  // below zero: rows run top-down
    std::uint16_t planes;
    std::uint16_t bitCount;
    std::uint32_t compression;
    std::uint32_t imageSize;
    std::int32_t xPixelsPerMeter;
    std::int32_t yPixelsPerMeter;
    std::uint32_t coloursUsed;
    std::uint32_t coloursImportant;
};

struct BitmapColourMasks {
    std::uint32_t red;
    std::uint32_t green;
    std::uint32_t blue;
};
#pragma pack(pop)

static_assert(sizeof(BitmapFileHeader) == 14);
static_assert(offsetof(BitmapFileHeader, fileSize) == 2);
static_assert(offsetof(BitmapFileHeader, pixelOffset) == 10);
static_assert(sizeof(BitmapInfoHeader) == 40);
static_assert(offsetof(BitmapInfoHeader, width) == 4);
static_assert(offsetof(BitmapInfoHeader, height) == 8);
static_assert(offsetof(BitmapInfoHeader, bitCount) == 14);
static_assert(offsetof(BitmapInfoHeader, compression) == 16);
static_assert(offsetof(BitmapInfoHeader, imageSize) == 20);
static_assert(offsetof(BitmapInfoHeader, coloursUsed) == 32);
static_assert(sizeof(BitmapColourMasks) == 12);

inline constexpr std::uint16_t kBitmapType = 0x4D42;  // "BM"
inline constexpr std::uint32_t kBitmapRgb = 0;
inline constexpr std::uint32_t kBitmapRle8 = 1;
inline constexpr std::uint32_t kBitmapRle4 = 2;
inline constexpr std::uint32_t kBitmapBitFields = 3;

}  // namespace tesselino
