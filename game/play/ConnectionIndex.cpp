#include "game/play/ConnectionIndex.h"

#include <algorithm>

#include "game/play/FindConnection.h"

namespace tesselino {

void ConnectionIndex::Rebuild(const GameState& game)
{
    indexed_ = false;
    columns_ = rows_ = 0;
    const int n = game.PieceCount;
    int maxColumn = -1, maxRow = -1;
    for (int p = 1; p <= n; ++p) {
        const PieceRecord& piece = game.Pieces[p];
        if (piece.Column < 0 || piece.Row < 0)
            return;
        maxColumn = std::max(maxColumn, piece.Column);
        maxRow = std::max(maxRow, piece.Row);
    }
    const long long cells = (static_cast<long long>(maxColumn) + 1) * (maxRow + 1);
    // A proper grid has exactly one piece per cell; allow some holes, not a
    // table sized by one wild record.
    if (n < 1 || cells > 2LL * n + 16)
        return;
    columns_ = maxColumn + 1;
    rows_ = maxRow + 1;
    pieceAtCell_.assign(static_cast<std::size_t>(cells), 0);
    for (int p = 1; p <= n; ++p) {
        int& at = pieceAtCell_[static_cast<std::size_t>(game.Pieces[p].Row) * columns_ + game.Pieces[p].Column];
        if (at != 0)
            return;
        at = p;
    }
    recordAtCell_.assign(static_cast<std::size_t>(cells), 0);
    for (int i = 1; i <= game.FieldCount; ++i) {
        const int p = game.Field[i].PieceNo;
        if (p < 1 || p > n)
            continue;  // fits nothing in the scan either
        int& at = recordAtCell_[static_cast<std::size_t>(game.Pieces[p].Row) * columns_ + game.Pieces[p].Column];
        if (at != 0)
            return;
        at = i;
    }
    indexed_ = true;
}

int ConnectionIndex::RecordAt(long long column, long long row) const
{
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_)
        return 0;
    return recordAtCell_[static_cast<std::size_t>(row * columns_ + column)];
}

Connection ConnectionIndex::Find(const GameState& game, int a, int tolerance) const
{
    if (!indexed_)
        return FindConnectionScan(game, a, tolerance);
    const int p = game.Field[a].PieceNo;
    if (p < 1 || p > game.PieceCount)
        return {};
    const long long column = game.Pieces[p].Column;
    const long long row = game.Pieces[p].Row;
    // At most one side can fit per record, so the scan's answer is the fit
    // with the highest record number.
    static constexpr Direction sides[4] = {Direction::Top, Direction::Bottom, Direction::Left, Direction::Right};
    Connection found;
    for (Direction d : sides) {
        const int i = RecordAt(column + ColumnStep(d), row + RowStep(d));
        if (i != 0 && i != a && i > found.record && FitsOnSide(game, a, i, d, tolerance))
            found = {i, d};
    }
    return found;
}

}  // namespace tesselino
