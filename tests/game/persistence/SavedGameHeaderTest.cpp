/*
 * Checks the fixed saved-game header layout and the length-prefixed short strings that fill its
 * text fields. A blank header must carry only the magic bytes and version, and a short string
 * keeps its length in the first byte with the text cut to fit and the rest zeroed.
 */
#include "game/persistence/SavedGameHeader.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace tesselino;

TEST(SavedGameHeader, BlankHeaderHasMagicAndVersionOnly)
{
    const SavedGameHeader h = SavedGameHeader::blank();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&h);
    // The ten bytes are the eight magic characters followed by two zero bytes.
    EXPECT_EQ(std::memcmp(bytes, "mvpuzgam\0\0", 10), 0);
    EXPECT_EQ(bytes[10], 2);
    // Bytes 11 to 13 are not checked here; every byte from 14 to the end of the struct must be
    // zero.
    for (std::size_t i = 14; i < sizeof h; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
}

TEST(SavedGameHeader, ShortStringsAreCutToCapacityAndZeroPadded)
{
    std::uint8_t field[65];
    std::memset(field, 0xEE, sizeof field);
    WriteShortString(field, sizeof field, "Anna");
    EXPECT_EQ(field[0], 4);
    EXPECT_EQ(std::memcmp(field + 1, "Anna", 4), 0);
    for (std::size_t i = 5; i < sizeof field; ++i)
        EXPECT_EQ(field[i], 0);
    EXPECT_EQ(ReadShortString(field, sizeof field), "Anna");

    const std::string longText(70, 'x');
    WriteShortString(field, sizeof field, longText);
    // One byte goes to the length, so a 65-byte field holds at most 64 characters and the 70 are
    // cut to 64.
    EXPECT_EQ(field[0], 64);
    EXPECT_EQ(ReadShortString(field, sizeof field), std::string(64, 'x'));

    field[0] = 200;  // a damaged length never reads past the field
    // The stored length is limited to the field's 64 characters, so a length of 200 still reads
    // only 64.
    EXPECT_EQ(ReadShortString(field, sizeof field).size(), 64u);
}
