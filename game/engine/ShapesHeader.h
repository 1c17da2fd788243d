#pragma once
// The 52-byte header in front of the curve records of a shapes file, also
// used inside saved games.
#include <cstddef>
#include <cstdint>

namespace tesselino {

#pragma pack(push, 1)
struct ShapesHeader {
    char Magic[4] = {'M', 'V', 'P', 'Z'};
    std::uint8_t Version[4] = {1, 1, 1, 1};
    std::int32_t RecordSize = 120;
    std::int32_t Zero = 0;
    std::int32_t CurveCount = 0;
    char Padding[32] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                        ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
};
#pragma pack(pop)

static_assert(sizeof(ShapesHeader) == 52);
static_assert(offsetof(ShapesHeader, Magic) == 0);
static_assert(offsetof(ShapesHeader, Version) == 4);
static_assert(offsetof(ShapesHeader, RecordSize) == 8);
static_assert(offsetof(ShapesHeader, Zero) == 12);
static_assert(offsetof(ShapesHeader, CurveCount) == 16);
static_assert(offsetof(ShapesHeader, Padding) == 20);

}  // namespace tesselino
