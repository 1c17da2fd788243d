// The surface driven as a player drives it: pieces taken from the strip,
// put down, snapped, joined and completed.
#include <gtest/gtest.h>

#include "game/play/FieldGroups.h"
#include "game/play/SurfaceTexts.h"
#include "tests/game/play/SurfaceFixture.h"

namespace tesselino {
namespace {

using testing::PieceColour;

class PlayerTest : public testing::SurfaceFixture {};

TEST_F(PlayerTest, AStoreClickPutsThePieceIntoTheHandOverTheFieldCentre)
{
    StartGame(3, 2, 20);  // b = 34
    const SurfaceResponse r = TakeFromStore(2);
    ASSERT_TRUE(r.pointer);
    EXPECT_EQ(*r.pointer, (Point{kViewWidth / 2, kViewHeight / 2}));
    EXPECT_TRUE(r.showStore);
    EXPECT_TRUE(r.showField);
    EXPECT_TRUE(r.statusChanged);
    ASSERT_EQ(game->FieldCount, 1);
    EXPECT_EQ(+game->Field[1].PieceNo, 2);
    EXPECT_EQ(+game->Field[1].X, kViewWidth / 2 - b() / 2);
    EXPECT_EQ(game->StoreCount, 5);
    EXPECT_EQ(game->Store[1], 1);
    EXPECT_EQ(game->Store[2], 3);
    EXPECT_EQ(surface->CarriedPiece(), 1);
    EXPECT_TRUE(surface->DropArmed());
    EXPECT_EQ(surface->StatusPanel(0), std::string("5") + kStoreCountSuffix);
    EXPECT_EQ(surface->StatusPanel(1), std::string("1") + kFieldCountOneSuffix);  // "1 Teil im Spielfeld"
    EXPECT_EQ(surface->StatusPanel(2), "0 % gelegt");  // one piece in the hand: nothing laid yet
}

TEST_F(PlayerTest, StoreClicksThatHitNothingTakeNothing)
{
    StartGame(3, 2, 20);  // m = 7: the box corners are outside the square pieces
    const struct {
        int x, y;
    } misses[] = {{2, 2}, {b() - 2, b() - 3}, {6 * b() + 5, b() / 2}};
    for (const auto& miss : misses) {
        const SurfaceResponse r = surface->teilePaintBoxMouseDown(MouseButton::Left, miss.x, miss.y, 0);
        EXPECT_FALSE(r.pointer);
        EXPECT_TRUE(r.statusChanged);
        EXPECT_EQ(game->FieldCount, 0);
    }
    // The left edge of slot 3 belongs to slot 3 (its box corner: a miss).
    EXPECT_FALSE(surface->teilePaintBoxMouseDown(MouseButton::Left, 2 * b(), b() / 2, 0).pointer);
    // A right click takes a piece like a left click.
    EXPECT_TRUE(surface->teilePaintBoxMouseDown(MouseButton::Right, 2 * b() + b() / 2, b() / 2, 0).pointer);
    EXPECT_EQ(+game->Field[1].PieceNo, 3);
}

TEST_F(PlayerTest, TheLeftEdgeOfASlotBelongsToThatSlot)
{
    // Pieces that fill their whole box: every strip pixel belongs to a piece.
    StartGame(3, 2, 20, [](const GameState& g, int, Region& out) {
        out = Region::fromRect(Rect::fromSize(0, 0, g.PieceBoxSize(), g.PieceBoxSize()));
    });
    ASSERT_TRUE(surface->teilePaintBoxMouseDown(MouseButton::Left, 2 * b(), 0, 0).pointer);
    EXPECT_EQ(+game->Field[1].PieceNo, 3);
    // With the strip scrolled by 10, strip x 2b lies at paint box x 2b - 10.
    surface->feldPaintBoxMouseUp(MouseButton::Left, 100, 100, 0, 0);
    ASSERT_TRUE(surface->teilePaintBoxMouseDown(MouseButton::Left, 2 * b() - 10, 5, 10).pointer);
    EXPECT_EQ(+game->Field[2].PieceNo, 4);
}

TEST_F(PlayerTest, AClickDropsAPieceFromTheStoreCentredOnThePointer)
{
    StartGame(3, 2, 20);
    TakeFromStore(1);
    const SurfaceResponse r = Click(MouseButton::Left, 200, 150);
    EXPECT_TRUE(r.showField);
    EXPECT_EQ(surface->CarriedPiece(), 0);
    EXPECT_EQ(+game->Field[1].X, 200 - b() / 2);
    EXPECT_EQ(+game->Field[1].Y, 150 - b() / 2);
    EXPECT_EQ(FieldPixel(200, 150), PieceColour(1));
    EXPECT_EQ(FieldPixel(200 - b() / 2 + 1, 150 - b() / 2 + 1), kBackground);  // box corner
}

TEST_F(PlayerTest, PiecesDroppedNearTheirNeighboursSnapAndJoin)
{
    StartGame(3, 2, 20);
    Place(1, 100, 100);
    Place(2, 100 + 20 + 9, 100 - 9);  // within 25 of the right neighbour's place
    const int a = RecordOfPiece(1), c = RecordOfPiece(2);
    EXPECT_EQ(+game->Field[c].X, 120);
    EXPECT_EQ(+game->Field[c].Y, 100);
    EXPECT_EQ(+game->Field[a].LinkRight, c);
    EXPECT_EQ(+game->Field[c].LinkLeft, a);
    // Nothing of the old place is left over: background where the dropped
    // piece lay before snapping, its colour at its new place.
    EXPECT_EQ(CellPixel(120, 100), PieceColour(2));
    EXPECT_EQ(FieldPixel(129 + m() + s() - 1, 91 + m()), kBackground);

    Place(6, 300, 300);  // far away: no join
    EXPECT_TRUE(IsSinglePiece(*game, RecordOfPiece(6)));
    Place(5, 120, 120 + 24);  // 24 below its place under piece 2
    EXPECT_EQ(+game->Field[RecordOfPiece(5)].LinkTop, c);
    Place(4, 100 - 25, 120);  // 25 off: too far
    EXPECT_TRUE(IsSinglePiece(*game, RecordOfPiece(4)));
}

TEST_F(PlayerTest, JoiningGroupsAndCompletingThePuzzleCongratulatesOnce)
{
    StartGame(2, 2, 20);
    Place(1, 100, 100);
    Place(4, 300, 300);
    EXPECT_FALSE(game->Finished);
    Place(2, 122, 98);  // joins 1
    tick = 61000;
    EXPECT_FALSE(Place(3, 280, 280).congratulate);  // joins 4 (left of it)
    // All pieces on the field, two groups: not yet complete.
    EXPECT_EQ(game->FieldCount, 4);
    EXPECT_FALSE(surface->IsPuzzleComplete());
    // Carry the pair 3-4 next to 1-2: grab piece 3 in its cell.
    const FieldPiece three = game->Field[RecordOfPiece(3)];
    const Point grab{three.X + m() + 5, three.Y + m() + 5};
    const SurfaceResponse r = Drag(MouseButton::Left, grab, {100 + m() + 5 + 3, 120 + m() + 5 - 4});
    EXPECT_TRUE(r.congratulate);
    EXPECT_TRUE(r.statusChanged);
    EXPECT_TRUE(game->Finished);
    EXPECT_EQ(game->FinalMs, 61000 - 1000);
    EXPECT_EQ(surface->StatusPanel(2), kFinishedText);
    // Every piece at its solved place relative to piece 1.
    for (int p = 1; p <= 4; ++p) {
        const GridCell c = game->CellOf(p);
        EXPECT_EQ(+game->Field[RecordOfPiece(p)].X, 100 + 20 * c.Column) << p;
        EXPECT_EQ(+game->Field[RecordOfPiece(p)].Y, 100 + 20 * c.Row) << p;
        EXPECT_EQ(CellPixel(100 + 20 * c.Column, 100 + 20 * c.Row), PieceColour(p)) << p;
    }
    // Moving the finished puzzle again neither tests nor congratulates.
    tick = 999000;
    EXPECT_FALSE(Drag(MouseButton::Left, {100 + m() + 5, 100 + m() + 5}, {300, 300}).congratulate);
    EXPECT_EQ(game->FinalMs, 60000);
    EXPECT_EQ(game->PlayTimeMs(), 60000);
}

TEST_F(PlayerTest, ALiftedPieceVanishesAndThePieceAboveItStays)
{
    StartGame(3, 2, 20);
    Place(1, 100, 100);                        // A, below
    Place(6, 110, 108);                        // B, above, overlapping A's cell
    const int bx = 110 + m(), by = 108 + m();  // B's cell corner
    EXPECT_EQ(FieldPixel(bx + 1, by + 1), PieceColour(6));
    EXPECT_EQ(FieldPixel(100 + m() + 1, 100 + m() + 1), PieceColour(1));
    // Press on A's part that B does not cover: A is lifted.
    surface->feldPaintBoxMouseDown(MouseButton::Left, 100 + m() + 1, 100 + m() + 1, 0, 0);
    EXPECT_EQ(surface->CarriedPiece(), RecordOfPiece(1));
    EXPECT_EQ(FieldPixel(100 + m() + 1, 100 + m() + 1), kBackground);
    EXPECT_EQ(FieldPixel(bx + 1, by + 1), PieceColour(6));
    // Moving shows A as a sprite over everything; putting it down keeps it on top.
    surface->feldPaintBoxMouseMove(bx + 2, by + 2, 0, 0);
    EXPECT_EQ(FieldPixel(bx + 2, by + 2), PieceColour(1));
    surface->feldPaintBoxMouseUp(MouseButton::Left, bx + 2, by + 2, 0, 0);
    EXPECT_EQ(surface->CarriedPiece(), 0);
    EXPECT_EQ(FieldPixel(bx + 2, by + 2), PieceColour(1));
    EXPECT_GT(+game->Field[RecordOfPiece(1)].Stamp, +game->Field[RecordOfPiece(6)].Stamp);
    // The sprite left nothing behind at the first place.
    EXPECT_EQ(FieldPixel(100 + m() + 1, 100 + m() + 1), kBackground);
}

TEST_F(PlayerTest, PressAndReleaseWithoutMovingPicksUpUntilTheNextClick)
{
    StartGame(3, 2, 20);
    Place(1, 100, 100);
    const Point on{100 + m() + 3, 100 + m() + 4};
    Click(MouseButton::Left, on.x, on.y);
    EXPECT_EQ(surface->CarriedPiece(), 1);
    EXPECT_TRUE(surface->DropArmed());
    EXPECT_EQ(surface->CurrentMouseMode(), MouseMode::None);
    surface->feldPaintBoxMouseMove(400, 300, 0, 0);
    EXPECT_EQ(FieldPixel(400, 300), PieceColour(1));
    // The press of the next click is ignored; its release drops.
    surface->feldPaintBoxMouseDown(MouseButton::Left, 400, 300, 0, 0);
    EXPECT_EQ(surface->CarriedPiece(), 1);
    surface->feldPaintBoxMouseUp(MouseButton::Left, 400, 300, 0, 0);
    EXPECT_EQ(surface->CarriedPiece(), 0);
    EXPECT_EQ(+game->Field[1].X, 400 - m() - 3);
    EXPECT_EQ(+game->Field[1].Y, 300 - m() - 4);
}

TEST_F(PlayerTest, AMiddleClickDropsButDoesNotChangeTheMode)
{
    StartGame(3, 2, 20);
    TakeFromStore(1);
    surface->feldPaintBoxMouseDown(MouseButton::Middle, 200, 200, 0, 0);
    EXPECT_EQ(surface->CurrentMouseMode(), MouseMode::None);
    surface->feldPaintBoxMouseUp(MouseButton::Middle, 200, 200, 0, 0);
    EXPECT_EQ(surface->CarriedPiece(), 0);
}

}  // namespace
}  // namespace tesselino
