/*
 * Checks BuildPieceRecords, which numbers pieces row by row over the motif grid and gives each
 * edge a curve number. Only inner edges are drawn from the random generator; a plain curve is
 * 1..count and a mirrored one adds 64. The piece on the far side of an edge gets the mirrored
 * number, and border edges stay 0. Grids larger than the tables hold, and empty curve tables, are
 * refused.
 */
#include "game/engine/BuildPieceRecords.h"

#include <gtest/gtest.h>

#include "game/engine/GameState.h"
#include "game/engine/RandomGenerator.h"

using namespace tesselino;

namespace {

// Curves differ only in the y of their first point, so each number added by SetCurves has its own
// record.
CurveRecord Shape(int tag)
{
    CurveRecord c;
    c.P[0] = {30, tag};
    return c;
}

// Clears the table, then appends curves 1..count.
void SetCurves(GameState& game, int count)
{
    game.Curves.Clear();
    for (int i = 1; i <= count; ++i)
        game.Curves.Append(Shape(i));
}

// The motif is exactly columns*s by rows*s pixels, so the grid is columns by rows cells of side s.
void SetGrid(GameState& game, int columns, int rows, int s)
{
    game.SegmentSize = s;
    game.MotifPicture = Picture(columns * s, rows * s, 24);
}

// Swaps plain and mirrored numbers by the 64 bit, and leaves a straight edge (0) as it is: 5
// becomes 69 and 69 becomes 5.
int Mirror(int r)
{
    return r == 0 ? 0 : (r & 64 ? r - 64 : r + 64);
}

}  // namespace

TEST(BuildPieceRecords, TwoByTwoDrawsRightOfOneBottomOfOneBottomOfTwoRightOfThree)
{
    GameState game;
    SetGrid(game, 2, 2, 20);
    SetCurves(game, 5);
    RandomGenerator random(11), replay(11);
    ASSERT_TRUE(BuildPieceRecords(game, random));
    ASSERT_EQ(game.PieceCount, 4);

    // Repeats the expected draws on a generator seeded the same: the curve is random(5) + 1, then
    // random(2) == 1 picks the mirrored number 64 + c. The four checks below fix the order in
    // which inner edges are drawn.
    auto draw = [&] {
        const int c = replay.random(5) + 1;
        return replay.random(2) == 1 ? 64 + c : c;
    };
    EXPECT_EQ(game.Pieces[1].EdgeRight, draw());
    EXPECT_EQ(game.Pieces[1].EdgeBottom, draw());
    EXPECT_EQ(game.Pieces[2].EdgeBottom, draw());
    EXPECT_EQ(game.Pieces[3].EdgeRight, draw());
    // Nothing more was drawn.
    EXPECT_EQ(random.next(), replay.next());
}

TEST(BuildPieceRecords, BordersAreStraightAndNeighboursShareMirroredCurves)
{
    GameState game;
    SetGrid(game, 7, 4, 10);
    // 9 and 3 spare pixels are less than one cell, so the grid stays 7 x 4.
    game.MotifPicture = Picture(7 * 10 + 9, 4 * 10 + 3, 24);  // remainders cut no extra cells
    // More curves than edges can name, so every edge number must still be 0, 1..63 or 65..127.
    SetCurves(game, 80);                                      // only 1..63 can be named
    RandomGenerator random(3);
    ASSERT_TRUE(BuildPieceRecords(game, random));
    ASSERT_EQ(game.PieceCount, 28);
    for (int n = 1; n <= 28; ++n) {
        const PieceRecord& p = game.Pieces[n];
        EXPECT_EQ(p.Column, (n - 1) % 7);
        EXPECT_EQ(p.Row, (n - 1) / 7);
        EXPECT_EQ(p.Reserved, 0);
        // Each side is straight exactly when it lies on the border of the grid.
        EXPECT_EQ(p.EdgeTop == 0, p.Row == 0) << n;
        EXPECT_EQ(p.EdgeBottom == 0, p.Row == 3) << n;
        EXPECT_EQ(p.EdgeLeft == 0, p.Column == 0) << n;
        EXPECT_EQ(p.EdgeRight == 0, p.Column == 6) << n;
        for (int e : {p.EdgeTop, p.EdgeRight, p.EdgeBottom, p.EdgeLeft})
            EXPECT_TRUE(e == 0 || (e >= 1 && e <= 63) || (e >= 65 && e <= 127)) << e;
        if (p.Column < 6) {
            EXPECT_EQ(game.Pieces[n + 1].EdgeLeft, Mirror(p.EdgeRight));
        }
        if (p.Row < 3) {
            EXPECT_EQ(game.Pieces[n + 7].EdgeTop, Mirror(p.EdgeBottom));
        }
    }
}

TEST(BuildPieceRecords, RefusesGridsTheTablesCannotHold)
{
    GameState game;
    RandomGenerator random(1);
    SetCurves(game, 2);
    // 201 x 100 is 20100 pieces, above the 20000 entries the tables hold; the count stays 0 on
    // refusal.
    SetGrid(game, 201, 100, 10);  // 20100 pieces
    EXPECT_FALSE(BuildPieceRecords(game, random));
    EXPECT_EQ(game.PieceCount, 0);
    SetGrid(game, 2, 2, 10);
    // A fitting grid with no curves is refused as well.
    SetCurves(game, 0);
    EXPECT_FALSE(BuildPieceRecords(game, random));
}
