#pragma once
// Windows-1252, the 8-bit text of the game's files, to and from UTF-8.
// The five bytes that 1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// become U+0081 and so on, so that every byte string survives a round trip.
// Characters that 1252 cannot hold, and bytes that are no valid UTF-8,
// become '?'.
#include <string>
#include <string_view>

namespace tesselino {

std::string Windows1252ToUtf8(std::string_view text);
std::string Utf8ToWindows1252(std::string_view text);

}  // namespace tesselino
