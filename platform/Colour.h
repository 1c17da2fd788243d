#pragma once
// Colours. Pictures hold 0x00RRGGBB; settings and dialogs use Windows colour
// values, which keep red in the lowest byte (0x00BBGGRR). Convert only here.
#include <cstdint>

namespace tesselino {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The top byte of a Windows colour value selects palette or system colours;
// it is dropped, leaving the plain RGB value.
constexpr std::uint32_t RgbFromColorRef(std::uint32_t colorRef)
{
    return ((colorRef & 0xFFu) << 16) | (colorRef & 0xFF00u) | ((colorRef >> 16) & 0xFFu);
}

constexpr std::uint32_t ColorRefFromRgb(std::uint32_t rgb)
{
    return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

constexpr std::uint32_t MakeRgb(int red, int green, int blue)
{
    return (std::uint32_t(red & 0xFF) << 16) | (std::uint32_t(green & 0xFF) << 8) | std::uint32_t(blue & 0xFF);
}

}  // namespace tesselino
