#pragma once
// The 459-byte header that opens every saved game, in its file layout.
// Short strings are a length byte followed by Windows-1252 characters.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Windows1252.h"

namespace tesselino {

static_assert(std::endian::native == std::endian::little, "file layouts are read in place");

#pragma pack(push, 1)
struct SavedGameHeader {
    char Magic[10];        // "mvpuzgam" and two zero bytes
    std::int32_t Version;  // 2
    std::int32_t Reserved1;
    std::uint8_t Reserved2;
    std::uint8_t PlayerName[65];  // capacity 64
    std::uint8_t Comment[65];     // capacity 64
    std::uint8_t CommentIncluded;
    std::uint8_t ShowCommentOnLoad;
    std::uint8_t MotifPath[256];  // capacity 255
    std::uint32_t MotifChecksum;
    std::int32_t MotifWidth;
    std::int32_t MotifHeight;
    std::uint8_t Reserved3[10];
    std::int32_t SegmentSize;
    std::int32_t EffectDepth;
    std::int32_t EffectIntensityPercent;
    std::int32_t PieceCount;
    std::int32_t StoreCount;
    std::int32_t FieldCount;
    std::uint8_t PreviewIncluded;
    std::uint8_t MotifIncluded;
    std::int32_t ElapsedMs;

    static constexpr std::int32_t kVersion = 2;

    // A header with the magic, version 2 and everything else zero.
    static SavedGameHeader blank();
};
#pragma pack(pop)

static_assert(sizeof(SavedGameHeader) == 459);
static_assert(offsetof(SavedGameHeader, Version) == 10);
static_assert(offsetof(SavedGameHeader, Reserved2) == 18);
static_assert(offsetof(SavedGameHeader, PlayerName) == 19);
static_assert(offsetof(SavedGameHeader, Comment) == 84);
static_assert(offsetof(SavedGameHeader, CommentIncluded) == 149);
static_assert(offsetof(SavedGameHeader, ShowCommentOnLoad) == 150);
static_assert(offsetof(SavedGameHeader, MotifPath) == 151);
static_assert(offsetof(SavedGameHeader, MotifChecksum) == 407);
static_assert(offsetof(SavedGameHeader, MotifWidth) == 411);
static_assert(offsetof(SavedGameHeader, MotifHeight) == 415);
static_assert(offsetof(SavedGameHeader, SegmentSize) == 429);
static_assert(offsetof(SavedGameHeader, EffectDepth) == 433);
static_assert(offsetof(SavedGameHeader, EffectIntensityPercent) == 437);
static_assert(offsetof(SavedGameHeader, PieceCount) == 441);
static_assert(offsetof(SavedGameHeader, StoreCount) == 445);
static_assert(offsetof(SavedGameHeader, FieldCount) == 449);
static_assert(offsetof(SavedGameHeader, PreviewIncluded) == 453);
static_assert(offsetof(SavedGameHeader, MotifIncluded) == 454);
static_assert(offsetof(SavedGameHeader, ElapsedMs) == 455);

// Reads a short string field of `fieldSize` bytes (length byte + capacity).
// A length beyond the capacity is cut to it.
std::string ReadShortString(const std::uint8_t* field, std::size_t fieldSize);
// Writes `text` (8-bit characters) into the field, cut to the capacity, with
// zeros after the last character.
void WriteShortString(std::uint8_t* field, std::size_t fieldSize, std::string_view text);

// A short string field of a header as UTF-8 text.
template <std::size_t N>
std::string HeaderText(const std::uint8_t (&field)[N])
{
    return Windows1252ToUtf8(ReadShortString(field, N));
}

}  // namespace tesselino
