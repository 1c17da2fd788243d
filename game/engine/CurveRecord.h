#pragma once
// The shape of one piece side in the 250-unit edge space: five cubic Bézier
// segments from (0, 0) to (250, 0) given by P0..P13 (P14 is always (250, 0)).
// Shapes files and saved games store this record byte for byte.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "game/engine/CurvePoint.h"

namespace tesselino {

static_assert(std::endian::native == std::endian::little, "file records are little-endian");

#pragma pack(push, 1)
struct CurveRecord {
    static constexpr int kStoredPoints = 14;

    std::array<CurvePoint, kStoredPoints> P{};
    std::uint8_t Reserved[8] = {};

    friend bool operator==(const CurveRecord& a, const CurveRecord& b) { return a.P == b.P; }
};
#pragma pack(pop)

static_assert(sizeof(CurveRecord) == 120);
static_assert(offsetof(CurveRecord, P) == 0);
static_assert(offsetof(CurveRecord, Reserved) == 112);

}  // namespace tesselino
