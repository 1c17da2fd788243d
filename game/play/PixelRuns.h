#pragma once
// Runs of pixels on row pointers, for the span loops of the play surface.
// Mixed formats behave like the platform's block copy: the colour bytes are
// copied and the unused byte of a 32-bit pixel becomes 0.
#include <cstdint>
#include <cstring>

namespace tesselino {

// Copies bytes between pictures that do not overlap. Piece spans are a few
// dozen bytes, where fixed-size copies beat a call to memcpy.
inline void CopyBytes(std::uint8_t* d, const std::uint8_t* s, std::size_t bytes)
{
    if (bytes > 256) {
        std::memcpy(d, s, bytes);
        return;
    }
    for (; bytes >= 16; bytes -= 16, d += 16, s += 16)
        std::memcpy(d, s, 16);
    if (bytes >= 8) {
        std::memcpy(d, s, 8);
        d += 8, s += 8, bytes -= 8;
    }
    if (bytes >= 4) {
        std::memcpy(d, s, 4);
        d += 4, s += 4, bytes -= 4;
    }
    for (; bytes > 0; --bytes)
        *d++ = *s++;
}

inline void CopyRun(std::uint8_t* d, int dBytes, const std::uint8_t* s, int sBytes, int count)
{
    if (dBytes == sBytes) {
        CopyBytes(d, s, static_cast<std::size_t>(count) * dBytes);
        return;
    }
    for (int i = 0; i < count; ++i, d += dBytes, s += sBytes) {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        if (dBytes == 4)
            d[3] = 0;
    }
}

inline void ClearRun(std::uint8_t* d, int dBytes, int count)
{
    std::memset(d, 0, static_cast<std::size_t>(count) * dBytes);
}

}  // namespace tesselino
