// The right button, the popup menu, the return commands and the cases a
// carried group meets: store clicks, popup commands, abort, a new game.
#include <gtest/gtest.h>

#include "game/engine/FormatPlayTime.h"
#include "game/play/FieldGroups.h"
#include "game/play/SurfaceTexts.h"
#include "tests/game/play/SurfaceFixture.h"

namespace tesselino {
namespace {

using testing::PieceColour;

class MouseRulesTest : public testing::SurfaceFixture {};

TEST_F(MouseRulesTest, ARightClickOnAPieceOpensThePopupOnlyWithoutMovement)
{
    StartGame(3, 2, 20);
    Place(1, 100, 100);
    Place(2, 120, 100);  // joined to 1
    Place(6, 300, 200);
    const Point onSingle{300 + m() + 2, 200 + m() + 2};
    SurfaceResponse r = Click(MouseButton::Right, onSingle.x, onSingle.y);
    ASSERT_TRUE(r.popup);
    EXPECT_EQ(*r.popup, (PopupRequest{onSingle, true}));
    EXPECT_EQ(surface->PopupPiece(), RecordOfPiece(6));
    EXPECT_EQ(surface->CurrentMouseMode(), MouseMode::None);
    // A joined piece: the single-piece command is disabled.
    r = Click(MouseButton::Right, 100 + m() + 2, 100 + m() + 2);
    ASSERT_TRUE(r.popup);
    EXPECT_FALSE(r.popup->singlePieceEnabled);
    // Empty field: no popup.
    EXPECT_FALSE(Click(MouseButton::Right, 500, 50).popup);
    // Moving between press and release: no popup.
    EXPECT_FALSE(Drag(MouseButton::Right, onSingle, onSingle).popup);
}

TEST_F(MouseRulesTest, ARightDragScrollsTheFieldAtTwiceTheHandsSpeed)
{
    StartGame(3, 2, 20);
    surface->SetFieldScroll(100, 100);
    SurfaceResponse r = surface->feldPaintBoxMouseDown(MouseButton::Right, 50, 60, 100, 100);
    EXPECT_EQ(surface->CurrentMouseMode(), MouseMode::Scroll);
    r = surface->feldPaintBoxMouseMove(53, 55, 100, 100);
    ASSERT_TRUE(r.fieldScroll);
    EXPECT_EQ(*r.fieldScroll, (Point{106, 90}));
    ASSERT_TRUE(r.pointer);
    EXPECT_EQ(*r.pointer, (Point{50, 60}));
    EXPECT_TRUE(r.showField);
    // Clamped to the ranges 0 .. 2000 - 600 and 0 .. 1600 - 400.
    r = surface->feldPaintBoxMouseMove(50 + 1000, 60 - 1000, 106, 90);
    EXPECT_EQ(*r.fieldScroll, (Point{1400, 0}));
    // The pointer back on the anchor scrolls no further.
    r = surface->feldPaintBoxMouseMove(50, 60, 1400, 0);
    EXPECT_FALSE(r.fieldScroll);
    EXPECT_FALSE(r.pointer);
    surface->feldPaintBoxMouseUp(MouseButton::Right, 50, 60, 1400, 0);
    EXPECT_EQ(surface->CurrentMouseMode(), MouseMode::None);
    EXPECT_FALSE(surface->feldPaintBoxMouseMove(80, 80, 1400, 0).fieldScroll);
}

TEST_F(MouseRulesTest, ARightDragWhileCarryingKeepsTheGroupInTheHandAndArmed)
{
    StartGame(3, 2, 20);
    Place(1, 100, 100);
    const Point on{100 + m() + 3, 100 + m() + 3};
    // Lift without moving, then scroll with the right button.
    surface->feldPaintBoxMouseDown(MouseButton::Left, on.x, on.y, 0, 0);
    EXPECT_FALSE(surface->DropArmed());
    surface->feldPaintBoxMouseUp(MouseButton::Left, on.x, on.y, 0, 0);
    EXPECT_TRUE(surface->DropArmed());
    surface->feldPaintBoxMouseDown(MouseButton::Right, 200, 200, 0, 0);
    const SurfaceResponse r = surface->feldPaintBoxMouseMove(210, 200, 0, 0);
    EXPECT_EQ(*r.fieldScroll, (Point{20, 0}));
    // The sprite follows at the event point with the new scroll position.
    EXPECT_EQ(FieldPixel(210 + 20, 200), PieceColour(1));
    surface->feldPaintBoxMouseUp(MouseButton::Right, 200, 200, 20, 0);
    EXPECT_EQ(surface->CarriedPiece(), 1);
    EXPECT_TRUE(surface->DropArmed());
    surface->feldPaintBoxMouseUp(MouseButton::Left, 250, 250, 20, 0);
    EXPECT_EQ(surface->CarriedPiece(), 0);
    EXPECT_EQ(+game->Field[1].X, 250 + 20 - m() - 3);
}

TEST_F(MouseRulesTest, ALiftedGroupDroppedWithTheRightButtonIsOnlyArmed)
{
    StartGame(3, 2, 20);
    Place(1, 100, 100);
    const Point on{100 + m() + 3, 100 + m() + 3};
    surface->feldPaintBoxMouseDown(MouseButton::Left, on.x, on.y, 0, 0);
    surface->feldPaintBoxMouseMove(on.x + 40, on.y, 0, 0);
    surface->feldPaintBoxMouseUp(MouseButton::Right, on.x + 40, on.y, 0, 0);
    EXPECT_EQ(surface->CarriedPiece(), 1);
    EXPECT_TRUE(surface->DropArmed());
}

TEST_F(MouseRulesTest, DragPicturesCoverTheGroupAndTheGrabPointFollowsItsCorner)
{
    // 2 x 3 group with s = 50 (b = 86): 136 x 186 drag pictures.
    StartGame(2, 3, 50);
    for (int p = 1; p <= 6; ++p) {
        const GridCell c = game->CellOf(p);
        Place(p, 100 + 50 * c.Column, 100 + 50 * c.Row);
    }
    const int k = RecordOfPiece(4);  // right piece of the middle row
    surface->feldPaintBoxMouseDown(MouseButton::Left, 150 + 18 + 10, 150 + 18 + 20, 0, 0);
    ASSERT_EQ(surface->CarriedPiece(), k);
    EXPECT_EQ(surface->Sprite().width(), 136);
    EXPECT_EQ(surface->Sprite().height(), 186);
    EXPECT_EQ(surface->Sprite().grabX(), 50 + 18 + 10);
    EXPECT_EQ(surface->Sprite().grabY(), 50 + 18 + 20);
    // The whole group vanished from the field.
    EXPECT_EQ(CellPixel(100, 100), kBackground);
    // Shown, the sprite covers the pictures' rectangle: piece 1's pixels in
    // its cell, the field in the corner outside every piece.
    surface->feldPaintBoxMouseMove(400, 300, 0, 0);
    const Rect at = surface->Sprite().area();
    EXPECT_EQ(at, Rect::fromSize(400 - (50 + 18 + 10), 300 - (50 + 18 + 20), 136, 186));
    EXPECT_EQ(FieldPixel(at.left + 18 + 5, at.top + 18 + 5), PieceColour(1));
    EXPECT_EQ(FieldPixel(at.left + 50 + 18 + 5, at.top + 100 + 18 + 5), PieceColour(6));
    EXPECT_EQ(FieldPixel(at.left + 2, at.top + 2), kBackground);
}

TEST_F(MouseRulesTest, BothReturnAllCommandsReturnSinglePiecesInRecordOrder)
{
    for (bool fromMenu : {false, true}) {
        StartGame(3, 2, 20);
        Place(3, 400, 100);  // record 1, single
        Place(6, 300, 300);  // record 2, single
        Place(1, 100, 100);  // record 3
        Place(2, 120, 100);  // record 4, joined to 3
        Click(MouseButton::Right, 300 + m() + 2, 300 + m() + 2);
        const SurfaceResponse r =
            fromMenu ? surface->ReturnSinglePiecesFromMenu() : surface->ReturnSinglePiecesFromPopup();
        EXPECT_TRUE(r.showStore && r.showField && r.statusChanged);
        ASSERT_EQ(game->FieldCount, 2);
        EXPECT_EQ(+game->Field[1].PieceNo, 1);
        EXPECT_EQ(+game->Field[2].PieceNo, 2);
        EXPECT_EQ(+game->Field[1].LinkRight, 2);
        EXPECT_EQ(+game->Field[2].LinkLeft, 1);
        ASSERT_EQ(game->StoreCount, 4);
        EXPECT_EQ(game->Store[3], 3);
        EXPECT_EQ(game->Store[4], 6);
        EXPECT_EQ(CellPixel(400, 100), kBackground);
        EXPECT_EQ(CellPixel(300, 300), kBackground);
        EXPECT_EQ(CellPixel(100, 100), PieceColour(1));
        EXPECT_EQ(CellPixel(120, 100), PieceColour(2));
        EXPECT_EQ(surface->StatusPanel(0), std::string("4") + kStoreCountSuffix);
    }
}

TEST_F(MouseRulesTest, ThisPieceGoesBackToTheEndOfTheStore)
{
    StartGame(3, 2, 20);
    Place(1, 100, 100);
    Place(6, 110, 110);  // on top of 1, not its neighbour
    Click(MouseButton::Right, 110 + m() + 15, 110 + m() + 15);
    ASSERT_EQ(surface->PopupPiece(), 2);
    surface->ReturnPopupPiece();
    EXPECT_EQ(game->FieldCount, 1);
    EXPECT_EQ(game->Store[game->StoreCount], 6);
    EXPECT_EQ(FieldPixel(110 + m() + 15, 110 + m() + 15), kBackground);
    EXPECT_EQ(FieldPixel(110 + m() + 2, 110 + m() + 2), PieceColour(1));  // 1 shows again there
}

TEST_F(MouseRulesTest, AStoreClickWhileCarryingTakesNothing)
{
    StartGame(3, 2, 20);
    TakeFromStore(1);
    surface->feldPaintBoxMouseMove(200, 200, 0, 0);
    const SurfaceResponse r = TakeFromStore(1);
    EXPECT_FALSE(r.pointer);
    EXPECT_TRUE(r.statusChanged);
    EXPECT_EQ(game->FieldCount, 1);
    EXPECT_EQ(game->StoreCount, 5);
    EXPECT_EQ(surface->CarriedPiece(), 1);
}

TEST_F(MouseRulesTest, PopupCommandsWhileCarryingLeaveTheCarriedGroupInTheHand)
{
    StartGame(3, 2, 20);
    Place(3, 400, 100);  // record 1, single
    Place(1, 100, 100);  // record 2
    Place(2, 120, 100);  // record 3, joined
    // Pick up the pair, move it, and right-click piece 3 while carrying.
    surface->feldPaintBoxMouseDown(MouseButton::Left, 100 + m() + 2, 100 + m() + 2, 0, 0);
    surface->feldPaintBoxMouseUp(MouseButton::Left, 100 + m() + 2, 100 + m() + 2, 0, 0);
    surface->feldPaintBoxMouseMove(300, 300, 0, 0);
    EXPECT_EQ(FieldPixel(300, 300), PieceColour(1));
    const SurfaceResponse popup = Click(MouseButton::Right, 400 + m() + 2, 100 + m() + 2);
    ASSERT_TRUE(popup.popup);
    surface->ReturnSinglePiecesFromPopup();
    // Piece 3 went back; the pair is still carried (its record renumbered)
    // and still shown as the sprite; its old place stays empty.
    ASSERT_EQ(game->FieldCount, 2);
    EXPECT_EQ(surface->CarriedPiece(), 1);
    EXPECT_EQ(+game->Field[1].PieceNo, 1);
    EXPECT_EQ(CellPixel(400, 100), kBackground);
    EXPECT_EQ(CellPixel(100, 100), kBackground);
    EXPECT_EQ(FieldPixel(300, 300), PieceColour(1));
    // A right click on the carried pair's old place finds its records, but
    // the single-piece command stays disabled and does nothing.
    surface->feldPaintBoxMouseUp(MouseButton::Left, 300, 300, 0, 0);
    EXPECT_EQ(surface->CarriedPiece(), 0);
    EXPECT_EQ(FieldPixel(300, 300), PieceColour(1));
    TakeFromStore(game->StoreCount);  // piece 3 again, into the hand
    surface->feldPaintBoxMouseMove(500, 300, 0, 0);
    const SurfaceResponse own = Click(MouseButton::Right, kViewWidth / 2, kViewHeight / 2);
    ASSERT_TRUE(own.popup);
    EXPECT_FALSE(own.popup->singlePieceEnabled);
    EXPECT_TRUE(surface->ReturnPopupPiece().popup == std::nullopt);
    EXPECT_EQ(game->FieldCount, 3);
    surface->ReturnSinglePiecesFromMenu();
    EXPECT_EQ(game->FieldCount, 3);
    EXPECT_EQ(surface->CarriedPiece(), 3);
    EXPECT_EQ(FieldPixel(500, 300), PieceColour(3));
}

TEST_F(MouseRulesTest, AbortingEndsTheCarryAndEmptiesTheSurface)
{
    StartGame(3, 2, 20);
    Place(1, 100, 100);
    TakeFromStore(1);
    surface->feldPaintBoxMouseMove(300, 300, 0, 0);
    const SurfaceResponse r = surface->AbortGame();
    EXPECT_TRUE(r.showStore && r.showField && r.statusChanged);
    EXPECT_EQ(surface->CarriedPiece(), 0);
    EXPECT_FALSE(game->Running);
    EXPECT_EQ(game->FieldCount, 0);
    EXPECT_EQ(game->StoreCount, 4);  // kept, but neither shown nor usable
    for (int panel = 0; panel < 3; ++panel)
        EXPECT_EQ(surface->StatusPanel(panel), "");
    EXPECT_EQ(FieldPixel(300, 300), kBackground);
    EXPECT_EQ(CellPixel(100, 100), kBackground);
    // The strip shows only its checkerboard; clicks there and on the field do nothing.
    EXPECT_EQ(game->StoreStripPicture.pixel(b() / 2, b() / 2), game->StoreTile.pixel(b() / 2 % 80, b() / 2 % 80));
    EXPECT_FALSE(TakeFromStore(1).pointer);
    surface->feldPaintBoxMouseUp(MouseButton::Left, 300, 300, 0, 0);
    EXPECT_EQ(game->FieldCount, 0);
}

TEST_F(MouseRulesTest, ANewGameWhileCarryingForgetsTheOldCarry)
{
    StartGame(3, 2, 20);
    Place(1, 100, 100);
    Place(2, 120, 100);
    surface->feldPaintBoxMouseDown(MouseButton::Left, 100 + m() + 2, 100 + m() + 2, 0, 0);
    surface->feldPaintBoxMouseMove(300, 300, 0, 0);
    surface->EndCarry();
    // The pair lies at its place again; the sprite is gone.
    EXPECT_EQ(CellPixel(100, 100), PieceColour(1));
    EXPECT_EQ(FieldPixel(300, 300), kBackground);
    // A new game fills the tables; the old carry must not touch them.
    game->FieldCount = 0;
    game->StoreCount = 6;
    for (int p = 1; p <= 6; ++p)
        game->Store[p] = 7 - p;
    const SurfaceResponse r = surface->GameReplaced();
    EXPECT_EQ(r.storeHeight, b());
    surface->feldPaintBoxMouseMove(310, 310, 0, 0);
    surface->feldPaintBoxMouseUp(MouseButton::Left, 310, 310, 0, 0);
    EXPECT_EQ(game->FieldCount, 0);
    EXPECT_EQ(FieldPixel(300, 300), kBackground);
    EXPECT_EQ(surface->StatusPanel(0), std::string("6") + kStoreCountSuffix);
}

TEST_F(MouseRulesTest, AFieldShownEmptyIsNotRedrawnButAFieldWithRecordsIs)
{
    StartGame(3, 2, 20);
    Place(1, 100, 100);
    game->FieldCount = 0;                             // the new game command emptied the field and showed it
    game->FieldPicture.setPixel(300, 300, 0x123456);  // stands for what that showed
    SurfaceResponse r = surface->GameReplaced(true);
    EXPECT_FALSE(r.showField);
    EXPECT_EQ(FieldPixel(300, 300), 0x123456u);

    game->FieldCount = 1;  // records on the field are always drawn
    r = surface->GameReplaced(true);
    EXPECT_TRUE(r.showField);
    EXPECT_EQ(FieldPixel(300, 300), kBackground);
    EXPECT_EQ(CellPixel(100, 100), PieceColour(1));
}

TEST_F(MouseRulesTest, GameReplacedWithoutEndCarryDropsTheStaleCarry)
{
    StartGame(3, 2, 20);
    Place(1, 100, 100);
    TakeFromStore(1);
    surface->feldPaintBoxMouseMove(300, 300, 0, 0);
    game->FieldCount = 0;  // a load or new game emptied the field
    surface->GameReplaced();
    EXPECT_EQ(surface->CarriedPiece(), 0);
    surface->feldPaintBoxMouseMove(320, 320, 0, 0);
    EXPECT_EQ(FieldPixel(300, 300), kBackground);
}

}  // namespace
}  // namespace tesselino

namespace tesselino {
namespace {

class LoadedGameTest : public testing::SurfaceFixture {};

TEST_F(LoadedGameTest, ALoadedCompletePuzzleCountsAsFinishedWithItsSavedTime)
{
    StartGame(2, 1, 20);
    Place(1, 100, 100);
    Place(2, 300, 300);
    // As a load would leave it: both pieces joined, not yet finished.
    game->Field[1].LinkRight = 2;
    game->Field[2].LinkLeft = 1;
    game->Field[2].X = 120;
    game->Field[2].Y = 100;
    game->Finished = false;
    game->CarriedMs = 3600000;
    const SurfaceResponse r = surface->GameLoaded();
    EXPECT_TRUE(r.showField && r.showStore && r.statusChanged);
    EXPECT_TRUE(game->Finished);
    EXPECT_EQ(game->FinalMs, 3600000);
    EXPECT_EQ(surface->StatusPanel(2), "Spiel ist beendet");
    EXPECT_EQ(CellPixel(120, 100), testing::PieceColour(2));
    tick += 5 * 60000;
    surface->ClockTick();
    EXPECT_EQ(surface->StatusPanel(3), "Zeit: " + FormatPlayTime(3600000));
}

TEST_F(LoadedGameTest, TheClockShowsThePlayTimeOnlyWhileAGameRuns)
{
    StartGame(2, 2, 20);
    surface->ClockTick();
    EXPECT_EQ(surface->StatusPanel(3), "Zeit: < 1 Minute");
    surface->AbortGame();
    EXPECT_EQ(surface->StatusPanel(3), "Zeit: < 1 Minute");  // until the next tick
    surface->ClockTick();
    EXPECT_EQ(surface->StatusPanel(3), "");
}

}  // namespace
}  // namespace tesselino
