/*
 * Finds the orientation value in Exif data by reading the TIFF header and scanning the first
 * directory's entries for tag 0x0112. TiffReader reads in the byte order chosen by the "II" or
 * "MM" mark and checks bounds. Any malformed or missing piece makes the function give 1.
 */
#include "platform/ExifOrientation.h"

#include <cstring>

namespace tesselino {

namespace {

class TiffReader {
public:
    TiffReader(std::span<const std::uint8_t> bytes, bool bigEndian) : bytes_(bytes), big_(bigEndian) {}

    // Written as size <= size() - offset, so a large offset cannot overflow the sum.
    bool has(std::size_t offset, std::size_t size) const
    {
        return offset <= bytes_.size() && size <= bytes_.size() - offset;
    }
    std::uint16_t u16(std::size_t at) const
    {
        const std::uint8_t* p = bytes_.data() + at;
        // Reads without a bounds check; callers use has() first, or stay within the 8 bytes
        // checked at the start.
        return big_ ? std::uint16_t(p[0] << 8 | p[1]) : std::uint16_t(p[1] << 8 | p[0]);
    }
    std::uint32_t u32(std::size_t at) const
    {
        const std::uint32_t hi = u16(at), lo = u16(at + 2);
        // Example, little-endian bytes 08 00 00 00: hi is 8, lo is 0, result 8.
        return big_ ? (hi << 16 | lo) : (lo << 16 | hi);
    }

private:
    std::span<const std::uint8_t> bytes_;
    bool big_;
};

}  // namespace

int ExifOrientation(std::span<const std::uint8_t> exif)
{
    static constexpr std::uint8_t kPrefix[] = {'E', 'x', 'i', 'f', 0, 0};
    if (exif.size() >= sizeof kPrefix && std::memcmp(exif.data(), kPrefix, sizeof kPrefix) == 0)
        exif = exif.subspan(sizeof kPrefix);
    if (exif.size() < 8)
        return 1;
    bool big;
    if (exif[0] == 'I' && exif[1] == 'I')
        big = false;
    else if (exif[0] == 'M' && exif[1] == 'M')
        big = true;
    else
        return 1;
    const TiffReader tiff(exif, big);
    // 42 is the TIFF magic number that follows the byte-order mark.
    if (tiff.u16(2) != 42)
        return 1;
    const std::size_t directory = tiff.u32(4);
    if (!tiff.has(directory, 2))
        return 1;
    const std::size_t entries = tiff.u16(directory);
    for (std::size_t i = 0; i < entries; ++i) {
        // Entries follow the 2-byte count, 12 bytes each: tag, type, count, value field.
        const std::size_t entry = directory + 2 + 12 * i;
        if (!tiff.has(entry, 12))
            return 1;
        if (tiff.u16(entry) != 0x0112)
            continue;
        // SHORT, one value, stored in the first two bytes of the value field.
        if (tiff.u16(entry + 2) != 3 || tiff.u32(entry + 4) != 1)
            return 1;
        const int value = tiff.u16(entry + 8);
        // Values outside 1 to 8 count as 1.
        return value >= 1 && value <= 8 ? value : 1;
    }
    return 1;
}

}  // namespace tesselino
