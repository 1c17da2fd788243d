/*
 * Builds a blank saved game header and reads and writes its length-prefixed short string fields.
 */
#include "game/persistence/SavedGameHeader.h"

#include <algorithm>
#include <cstring>

namespace tesselino {

SavedGameHeader SavedGameHeader::blank()
{
    SavedGameHeader h;
    // Zeroing first leaves the two bytes after the 8-character magic, the reserved fields and all
    // counts at zero.
    std::memset(&h, 0, sizeof h);
    std::memcpy(h.Magic, "mvpuzgam", 8);
    h.Version = kVersion;
    return h;
}

std::string ReadShortString(const std::uint8_t* field, std::size_t fieldSize)
{
    if (fieldSize == 0)
        return {};
    // A length byte beyond the capacity is cut: a 65-byte field whose length byte is 200 yields 64
    // characters.
    const std::size_t length = std::min<std::size_t>(field[0], fieldSize - 1);
    return std::string(reinterpret_cast<const char*>(field + 1), length);
}

void WriteShortString(std::uint8_t* field, std::size_t fieldSize, std::string_view text)
{
    if (fieldSize == 0)
        return;
    std::memset(field, 0, fieldSize);
    // Text of 70 bytes in a 65-byte field keeps 64 characters, and the length byte never goes
    // above 255, however large the field.
    const std::size_t length = std::min(text.size(), std::min<std::size_t>(fieldSize - 1, 255));
    field[0] = static_cast<std::uint8_t>(length);
    std::memcpy(field + 1, text.data(), length);
}

}  // namespace tesselino
