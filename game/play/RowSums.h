#pragma once
// The byte-wise sums of a few rows of equal length: the first step of
// averaging blocks of field pixels into view pixels. The plain form is the
// reference the tests hold the SSE2 form to.
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tesselino {

// sums[i] = rows[0][i] + ... + rows[count - 1][i] for i in from .. bytes;
// count at most 257, so no sum overflows.
inline void SumRowsPlain(const std::uint8_t* const* rows, int count, std::size_t bytes, std::uint16_t* sums,
                         std::size_t from = 0)
{
    for (std::size_t i = from; i < bytes; ++i) {
        unsigned sum = 0;
        for (int k = 0; k < count; ++k)
            sum += rows[k][i];
        sums[i] = static_cast<std::uint16_t>(sum);
    }
}

inline void SumRows(const std::uint8_t* const* rows, int count, std::size_t bytes, std::uint16_t* sums)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time, widened to two halves of eight sums.
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= bytes; i += 16) {
        __m128i low = zero, high = zero;
        for (int k = 0; k < count; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + i));
            low = _mm_add_epi16(low, _mm_unpacklo_epi8(v, zero));
            high = _mm_add_epi16(high, _mm_unpackhi_epi8(v, zero));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + i), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + i + 8), high);
    }
#endif
    SumRowsPlain(rows, count, bytes, sums, i);
}

}  // namespace tesselino
