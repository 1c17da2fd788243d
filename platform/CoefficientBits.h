#pragma once
// Between a block of 64 DCT coefficients and a 64-bit mask, one bit for each
// position (row by row): which coefficients are nonzero, and a block of 0/1
// from a mask; and between a block and the packed list of the coefficients
// at some positions. The progressive coefficient store does these for every
// block of every scan; the plain forms are the reference the tests hold them
// to.
#include <array>
#include <bit>
#include <cstdint>
#include <utility>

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

inline void PackPositionsPlain(std::uint64_t positions, const std::int16_t* block, std::int16_t* packed)
{
    for (int p = 0; p < 64; ++p)
        if (positions >> p & 1)
            *packed++ = block[p];
}

inline void UnpackPositionsPlain(std::uint64_t positions, const std::int16_t* packed, std::int16_t* block)
{
    for (int p = 0; p < 64; ++p)
        if (positions >> p & 1)
            block[p] = *packed++;
}

template <std::uint64_t Positions>
constexpr std::array<std::uint8_t, std::popcount(Positions)> PositionList()
{
    std::array<std::uint8_t, std::popcount(Positions)> list{};
    std::size_t n = 0;
    for (int p = 0; p < 64; ++p)
        if (Positions >> p & 1)
            list[n++] = static_cast<std::uint8_t>(p);
    return list;
}

// The same with the positions known when compiled: straight copies, no
// lookups, for the few position sets of the scaled transforms.
template <std::uint64_t Positions, std::size_t... I>
void PackPositionsUnrolled(const std::int16_t* block, std::int16_t* packed, std::index_sequence<I...>)
{
    static constexpr auto kList = PositionList<Positions>();
    ((packed[I] = block[kList[I]]), ...);
}

template <std::uint64_t Positions, std::size_t... I>
void UnpackPositionsUnrolled(const std::int16_t* packed, std::int16_t* block, std::index_sequence<I...>)
{
    static constexpr auto kList = PositionList<Positions>();
    ((block[kList[I]] = packed[I]), ...);
}

template <std::uint64_t Positions>
void PackPositions(const std::int16_t* block, std::int16_t* packed)
{
    PackPositionsUnrolled<Positions>(block, packed, std::make_index_sequence<std::popcount(Positions)>());
}

template <std::uint64_t Positions>
void UnpackPositions(const std::int16_t* packed, std::int16_t* block)
{
    UnpackPositionsUnrolled<Positions>(packed, block, std::make_index_sequence<std::popcount(Positions)>());
}

}  // namespace tesselino
