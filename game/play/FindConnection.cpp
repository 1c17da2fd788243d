/*
 * Decides whether a moved field record lies close enough to another record to join it. FitsOnSide
 * checks one candidate on one side, comparing both positions and both pieces' grid cells, and
 * FindConnectionScan tries every other record on every side.
 */
#include <optional>

#include "game/play/FindConnection.h"

#include "game/play/FieldArithmetic.h"

namespace tesselino {

namespace {

// The grid cell of a field record's piece; none for a piece number that
// names no piece of the game.
std::optional<GridCell> CellOfRecord(const GameState& game, const FieldPiece& r)
{
    // Pieces is indexed from 1, so only numbers 1..PieceCount are looked up; a record with any
    // other number never fits.
    if (r.PieceNo < 1 || r.PieceNo > game.PieceCount)
        return std::nullopt;
    return GridCell{game.Pieces[r.PieceNo].Column, game.Pieces[r.PieceNo].Row};
}

}  // namespace

bool FitsOnSide(const GameState& game, int a, int i, Direction d, int tolerance)
{
    const FieldPiece& t = game.Field[a];
    const FieldPiece& r = game.Field[i];
    const std::optional<GridCell> tCell = CellOfRecord(game, t), rCell = CellOfRecord(game, r);
    if (!tCell || !rCell)
        return false;
    const int tc = tCell->Column, tr = tCell->Row, rc = rCell->Column, rr = rCell->Row;

    // Coordinates are widened to 64 bits before the segment size is added. Example for Top with s
    // = 100: a at (500, 500) fits i at (500, 400) when i's piece is one grid row above in the same
    // column, a's top and i's bottom links are both 0, and 400 + 100 lies within tolerance of 500.
    const std::int64_t s = game.SegmentSize;
    const std::int64_t tx = t.X, ty = t.Y, rx = r.X, ry = r.Y;
    switch (d) {
    case Direction::Top:
        return Near(rx, tx, tolerance) && Near(ry + s, ty, tolerance) && t.LinkTop == 0 && r.LinkBottom == 0 &&
               std::int64_t(rr) == std::int64_t(tr) - 1 && rc == tc;
    case Direction::Bottom:
        return Near(rx, tx, tolerance) && Near(ry - s, ty, tolerance) && t.LinkBottom == 0 && r.LinkTop == 0 &&
               std::int64_t(rr) == std::int64_t(tr) + 1 && rc == tc;
    case Direction::Left:
        return Near(ry, ty, tolerance) && Near(rx + s, tx, tolerance) && t.LinkLeft == 0 && r.LinkRight == 0 &&
               rr == tr && std::int64_t(rc) == std::int64_t(tc) - 1;
    case Direction::Right:
        return Near(ry, ty, tolerance) && Near(rx - s, tx, tolerance) && t.LinkRight == 0 && r.LinkLeft == 0 &&
               rr == tr && std::int64_t(rc) == std::int64_t(tc) + 1;
    default: return false;
    }
}

Connection FindConnectionScan(const GameState& game, int a, int tolerance)
{
    static constexpr Direction order[4] = {Direction::Top, Direction::Bottom, Direction::Left, Direction::Right};
    // A later fit overwrites an earlier one; when nothing fits, found stays default-constructed.
    Connection found;
    for (int i = 1; i <= game.FieldCount; ++i) {
        if (i == a)
            continue;
        for (Direction d : order)
            if (FitsOnSide(game, a, i, d, tolerance))
                found = {i, d};
    }
    return found;
}

}  // namespace tesselino
