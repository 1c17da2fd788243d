#pragma once
// One piece of the grid: the edge reference of each side and the cell it
// belongs to. Saved games store these records byte for byte.
#include <cstddef>
#include <cstdint>

namespace tesselino {

#pragma pack(push, 1)
struct PieceRecord {
    std::int32_t EdgeTop = 0;
    std::int32_t EdgeRight = 0;
    std::int32_t EdgeBottom = 0;
    std::int32_t EdgeLeft = 0;
    std::int32_t Reserved = 0;
    std::int32_t Column = 0;
    std::int32_t Row = 0;
};
#pragma pack(pop)

static_assert(sizeof(PieceRecord) == 28);
static_assert(offsetof(PieceRecord, EdgeTop) == 0);
static_assert(offsetof(PieceRecord, EdgeRight) == 4);
static_assert(offsetof(PieceRecord, EdgeBottom) == 8);
static_assert(offsetof(PieceRecord, EdgeLeft) == 12);
static_assert(offsetof(PieceRecord, Reserved) == 16);
static_assert(offsetof(PieceRecord, Column) == 20);
static_assert(offsetof(PieceRecord, Row) == 24);

}  // namespace tesselino
