#pragma once
// Between a block of 64 DCT coefficients and a 64-bit mask, one bit for each
// position (row by row): which coefficients are nonzero, and a block of 0/1
// from a mask. The progressive coefficient store does both for every block
// of every scan; the plain forms are the reference the tests hold them to.
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tesselino {

inline std::uint64_t NonzeroMaskPlain(const std::int16_t* block)
{
    std::uint64_t mask = 0;
    for (int p = 0; p < 64; ++p)
        mask |= std::uint64_t{block[p] != 0} << p;
    return mask;
}

inline void ExpandMaskPlain(std::uint64_t mask, std::int16_t* block)
{
    for (int p = 0; p < 64; ++p)
        block[p] = static_cast<std::int16_t>(mask >> p & 1);
}

inline std::uint64_t NonzeroMask(const std::int16_t* block)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    std::uint64_t mask = 0;
    for (int i = 0; i < 64; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i + 8));
        const __m128i zeros = _mm_packs_epi16(_mm_cmpeq_epi16(a, zero), _mm_cmpeq_epi16(b, zero));
        const auto zeroBits = static_cast<unsigned>(_mm_movemask_epi8(zeros));
        mask |= std::uint64_t{~zeroBits & 0xFFFFu} << i;
    }
    return mask;
#else
    return NonzeroMaskPlain(block);
#endif
}

inline void ExpandMask(std::uint64_t mask, std::int16_t* block)
{
#if defined(__SSE2__)
    const __m128i bits = _mm_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128);
    for (int row = 0; row < 8; ++row) {
        const __m128i spread = _mm_and_si128(_mm_set1_epi16(static_cast<short>(mask >> (8 * row) & 0xFF)), bits);
        const __m128i ones = _mm_srli_epi16(_mm_cmpeq_epi16(spread, bits), 15);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(block + 8 * row), ones);
    }
#else
    ExpandMaskPlain(mask, block);
#endif
}

}  // namespace tesselino
