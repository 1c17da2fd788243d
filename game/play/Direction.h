#pragma once
// The four sides of a piece, numbered as the links of a field record.
#include <cstdint>

#include "game/engine/FieldPiece.h"

namespace tesselino {

enum class Direction : int { None = 0, Top = 1, Right = 2, Bottom = 3, Left = 4 };

constexpr Direction Opposite(Direction d)
{
    switch (d) {
    case Direction::Top: return Direction::Bottom;
    case Direction::Right: return Direction::Left;
    case Direction::Bottom: return Direction::Top;
    case Direction::Left: return Direction::Right;
    default: return Direction::None;
    }
}

// Grid step of a direction: top is one row up, right one column right.
constexpr int ColumnStep(Direction d)
{
    return d == Direction::Right ? 1 : d == Direction::Left ? -1 : 0;
}
constexpr int RowStep(Direction d)
{
    return d == Direction::Bottom ? 1 : d == Direction::Top ? -1 : 0;
}

// Field records are packed, so their links are read and written by value:
// a reference to one would be misaligned.
inline std::int32_t LinkOf(const FieldPiece& r, Direction d)
{
    switch (d) {
    case Direction::Top: return r.LinkTop;
    case Direction::Right: return r.LinkRight;
    case Direction::Bottom: return r.LinkBottom;
    default: return r.LinkLeft;
    }
}

inline void SetLink(FieldPiece& r, Direction d, std::int32_t record)
{
    switch (d) {
    case Direction::Top: r.LinkTop = record; break;
    case Direction::Right: r.LinkRight = record; break;
    case Direction::Bottom: r.LinkBottom = record; break;
    default: r.LinkLeft = record; break;
    }
}

}  // namespace tesselino
