#pragma once
// A point of a curve or outline in whole units, stored as int32 x then y.
#include <cstdint>

namespace tesselino {

#pragma pack(push, 1)
struct CurvePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const CurvePoint&, const CurvePoint&) = default;
};
#pragma pack(pop)

static_assert(sizeof(CurvePoint) == 8);

}  // namespace tesselino
