#pragma once
// Runs of pixels on row pointers, for the span loops of the play surface.
// Mixed formats behave like the platform's block copy: the colour bytes are
// copied and the unused byte of a 32-bit pixel becomes 0.
#include <cstdint>
#include <cstring>

namespace tesselino {

inline void CopyRun(std::uint8_t* d, int dBytes, const std::uint8_t* s, int sBytes, int count)
{
    if (dBytes == sBytes) {
        std::memcpy(d, s, static_cast<std::size_t>(count) * dBytes);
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
