/*
 * Works out the piece grid from the motif and segment size, checks it against the piece table and
 * the curve table, then draws each inner side with the given random generator. Each inner side is
 * written to both pieces that share it in one step, with c on one and 64 + c on the other, so the
 * two describe the same line.
 */
#include "game/engine/BuildPieceRecords.h"

#include "game/engine/GameState.h"
#include "game/engine/RandomGenerator.h"

namespace tesselino {

namespace {

constexpr int kMirrored = 64;

}  // namespace

Result<void> BuildPieceRecords(GameState& game, RandomGenerator& random)
{
    const int curveCount = game.Curves.NameableCount();
    const int columns = game.Columns();
    const int rows = game.Rows();
    game.PieceCount = 0;
    if (columns < 1 || rows < 1)
        return Fail("the motif holds no whole cell", Problem::Kind::InvalidInput);
    // The product is taken as long long so a huge grid cannot overflow int before the comparison;
    // pieces use indices 1..n.
    if (static_cast<long long>(columns) * rows > game.Pieces.capacity())
        return Fail(std::to_string(columns) + " x " + std::to_string(rows) + " pieces do not fit the piece table",
                    Problem::Kind::TooLarge);
    if (curveCount < 1)
        return Fail("the curve table holds no curve an edge can name", Problem::Kind::InvalidInput);
    const int n = columns * rows;
    game.PieceCount = n;

    // Clears edges left from an earlier game, since inner left and top sides are only set later,
    // while the left and upper neighbours are visited.
    for (int i = 1; i <= n; ++i) {
        PieceRecord& p = game.Pieces[i];
        p.EdgeTop = p.EdgeRight = p.EdgeBottom = p.EdgeLeft = 0;
    }

    // The order of the draws is part of what a seed reproduces.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Pieces are numbered row by row from 1: with 3 columns, row 1 column 0 is piece 4,
            // its right neighbour piece 5 and its lower neighbour piece 7.
            const int i = row * columns + column + 1;
            PieceRecord& p = game.Pieces[i];
            p.Column = column;
            p.Row = row;
            p.Reserved = 0;
            if (column < columns - 1) {
                const int c = random.random(curveCount) + 1;
                const bool mirrored = random.random(2) == 1;
                // For example, curve 5 drawn mirrored gives this side 69 and the neighbour's left
                // side 5.
                p.EdgeRight = mirrored ? kMirrored + c : c;
                game.Pieces[i + 1].EdgeLeft = mirrored ? c : kMirrored + c;
            }
            if (row < rows - 1) {
                const int c = random.random(curveCount) + 1;
                const bool mirrored = random.random(2) == 1;
                p.EdgeBottom = mirrored ? kMirrored + c : c;
                game.Pieces[i + columns].EdgeTop = mirrored ? c : kMirrored + c;
            }
            if (row == 0)
                p.EdgeTop = 0;
            if (row == rows - 1)
                p.EdgeBottom = 0;
            if (column == 0)
                p.EdgeLeft = 0;
            if (column == columns - 1)
                p.EdgeRight = 0;
        }
    }
    return {};
}

}  // namespace tesselino
