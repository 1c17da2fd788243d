/*
 * Checks the automatic player on real puzzles. It must play a fresh game and a game with groups
 * and single pieces scattered on the field to one congratulation, leaving every piece joined and
 * the field picture equal to the solved motif. It refuses when no game is running. RealGame builds
 * the game and its play surface in the order the surface needs before the player is made.
 */
#include <gtest/gtest.h>

#include <random>

#include "game/play/AutoPlayer.h"
#include "game/play/FieldGroups.h"
#include "testkit/Puzzles.h"

namespace tesselino {
namespace {

using testing::MakeRealPuzzle;

struct RealGame {
    // The store is filled in reverse, so with 35 pieces Store[1] is piece 35 and Store[35] is
    // piece 1.
    explicit RealGame(int columns, int rows, int s, unsigned seed) : game(MakeRealPuzzle(columns, rows, s, seed))
    {
        for (int p = 1; p <= game->PieceCount; ++p)
            game->Store[p] = game->PieceCount + 1 - p;
        game->StoreCount = game->PieceCount;
        game->Running = true;
        // The surface is made only after the store and running flag are set, and it gets an empty
        // background path, pictures and the replaced-game notice before any play.
        surface = std::make_unique<PlaySurface>(*game);
        surface->SetBackgroundPath("");
        surface->CreatePictures();
        surface->GameReplaced();
    }

    // The motif area of the field shows the piece sheet, shifted to where
    // piece 1 lies.
    void ExpectSolvedPicture() const
    {
        // Piece 1's field position minus its cell offset gives the motif's top-left corner; the
        // margin moves both the field and sheet coordinates inside the piece boxes.
        const int s = game->SegmentSize, m = game->PieceMargin();
        const FieldPiece& first = game->Field[1];
        const GridCell c = game->CellOf(first.PieceNo);
        const int x0 = first.X - c.Column * s + m, y0 = first.Y - c.Row * s + m;
        for (int y = 0; y < game->Rows() * s; ++y)
            for (int x = 0; x < game->Columns() * s; ++x)
                ASSERT_EQ(game->FieldPicture.pixel(x0 + x, y0 + y), game->PieceSheet.pixel(m + x, m + y))
                    << x << "," << y;
    }

    std::unique_ptr<GameState> game;
    std::unique_ptr<PlaySurface> surface;
};

TEST(AutoPlayer, PlaysAFreshGameToOneCongratulation)
{
    RealGame g(7, 5, 24, 11);
    AutoPlayer player(*g.game, *g.surface);
    const auto report = player.Play();
    ASSERT_TRUE(report) << report.error();
    // 7 x 5 = 35 pieces, one store click each.
    EXPECT_EQ(report->storeClicks, 35);
    EXPECT_EQ(report->congratulations, 1);
    EXPECT_TRUE(g.game->Finished);
    EXPECT_EQ(g.game->StoreCount, 0);
    ASSERT_EQ(g.game->FieldCount, 35);
    // The visit marks are cleared first because the connection count uses them.
    ClearMark(*g.game, &FieldPiece::VisitMark);
    EXPECT_EQ(CountConnected(*g.game, 1), 35);
    // Within a few pixels of the solved places around the origin.
    const Point origin = player.Origin();
    for (int k = 1; k <= 35; ++k) {
        const FieldPiece& r = g.game->Field[k];
        const GridCell c = g.game->CellOf(r.PieceNo);
        // Each piece may be up to 3 pixels from origin plus 24 times its column or row.
        EXPECT_LE(std::abs(r.X - (origin.x + 24 * c.Column)), 3);
        EXPECT_LE(std::abs(r.Y - (origin.y + 24 * c.Row)), 3);
    }
    g.ExpectSolvedPicture();
    // A finished game plays as nothing more to do.
    const auto again = player.Play();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->storeClicks, 0);
}

TEST(AutoPlayer, FinishesAGameWithGroupsAndSinglesScatteredOnTheField)
{
    RealGame g(6, 6, 20, 3);
    GameState& game = *g.game;
    PlaySurface& surface = *g.surface;
    // The field view is made large enough for every drop, and the store view shows four piece
    // boxes in one row.
    surface.SetFieldViewSize(2000, 1600);
    surface.SetStoreViewSize(4 * game.PieceBoxSize(), game.PieceBoxSize());
    // A player put some pieces down at random, some next to each other.
    std::mt19937 rng(5);
    const int b = game.PieceBoxSize(), m = game.PieceMargin();
    for (int i = 0; i < 20; ++i) {
        const int pieceNo = game.Store[1];
        // A click inside the first store box picks up Store[1], the piece noted just before.
        surface.teilePaintBoxMouseDown(MouseButton::Left, m + 10, m + 10, 0);
        ASSERT_NE(surface.CarriedPiece(), 0);
        const GridCell c = game.CellOf(pieceNo);
        // Two drops in three go on a 20-pixel grid at the piece's cell, so neighbours can join;
        // every third drops at random.
        const bool near = i % 3 != 0;
        const int x = near ? 500 + c.Column * 20 : std::uniform_int_distribution<int>(0, 1900)(rng);
        const int y = near ? 400 + c.Row * 20 : std::uniform_int_distribution<int>(0, 1500)(rng);
        // The piece is dropped by its box centre, so its corner lands at (x, y).
        surface.feldPaintBoxMouseDown(MouseButton::Left, x + b / 2, y + b / 2, 0, 0);
        surface.feldPaintBoxMouseUp(MouseButton::Left, x + b / 2, y + b / 2, 0, 0);
    }
    bool anyGroup = false;
    for (int k = 1; k <= game.FieldCount; ++k)
        anyGroup |= !IsSinglePiece(game, k);
    // The scene must hold at least one group, or the group moves would go untested.
    ASSERT_TRUE(anyGroup);
    const auto report = AutoPlayer(game, surface).Play();
    ASSERT_TRUE(report) << report.error();
    EXPECT_GT(report->groupMoves, 0);
    EXPECT_EQ(report->congratulations, 1);
    EXPECT_TRUE(game.Finished);
    g.ExpectSolvedPicture();
}

TEST(AutoPlayer, RefusesWithoutARunningGame)
{
    RealGame g(2, 2, 20, 1);
    g.surface->AbortGame();
    // After the game is aborted, Play returns an error.
    EXPECT_FALSE(AutoPlayer(*g.game, *g.surface).Play());
}

}  // namespace
}  // namespace tesselino
