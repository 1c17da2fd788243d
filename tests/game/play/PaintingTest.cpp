// The store strip, the field repair and the view.
#include <gtest/gtest.h>

#include "game/play/FieldGroups.h"
#include "game/play/StoreStrip.h"
#include "tests/game/play/SurfaceFixture.h"

namespace tesselino {
namespace {

using testing::PieceColour;

class PaintingTest : public testing::SurfaceFixture {};

TEST_F(PaintingTest, StoreTileIsACheckerboardOfTheTwoGridColours)
{
    GameState game;
    StoreStrip::DrawStoreTile(game, 0x0000FF, 0x00FF00);  // red, green as Windows colours
    ASSERT_EQ(game.StoreTile.width(), 80);
    EXPECT_EQ(game.StoreTile.pixel(0, 0), 0x00FF00u);
    EXPECT_EQ(game.StoreTile.pixel(9, 9), 0x00FF00u);
    EXPECT_EQ(game.StoreTile.pixel(10, 0), 0xFF0000u);
    EXPECT_EQ(game.StoreTile.pixel(79, 0), 0xFF0000u);
    EXPECT_EQ(game.StoreTile.pixel(79, 79), 0x00FF00u);
}

TEST_F(PaintingTest, TheStripDrawsOnlyTheSlotsInViewAndFollowsTheScroll)
{
    // s = 50, b = 86, scroll 100: slot 1 at -100 is skipped, slot 2 lies at
    // -14 and slot 3 at 72; the checkerboard starts at -14.
    StartGame(4, 1, 50);
    surface->SetStoreViewSize(200, 86);
    surface->SetStoreScroll(100);
    const Picture& strip = game->StoreStripPicture;
    ASSERT_EQ(strip.width(), 200);
    ASSERT_EQ(strip.bitsPerPixel(), 32);
    EXPECT_EQ(strip.pixel(-14 + 18 + 5, 40), PieceColour(2));
    EXPECT_EQ(strip.pixel(72 + 18 + 5, 40), PieceColour(3));
    EXPECT_EQ(strip.pixel(158 + 18 + 5, 40), PieceColour(4));
    // A box corner shows the checkerboard, shifted by 100 mod 86 = 14.
    EXPECT_EQ(strip.pixel(73, 1), game->StoreTile.pixel(73 + 14, 1));
    EXPECT_EQ(strip.pixel(0, 85), game->StoreTile.pixel(14, 85 % 80));
    EXPECT_EQ(surface->StoreScrollMax(), 4 * 86 - 200);
    // A short store starts at the left edge with no range.
    surface->SetStoreViewSize(600, 86);
    surface->SetStoreScroll(0);
    EXPECT_EQ(surface->StoreScrollMax(), 0);
    EXPECT_EQ(strip.pixel(18 + 5, 40), PieceColour(1));
}

TEST_F(PaintingTest, TakingTheLastPieceLeavesAnEmptyStrip)
{
    StartGame(2, 2, 20);
    for (int i = 0; i < 4; ++i) {
        TakeFromStore(1);
        Click(MouseButton::Left, 100 + 60 * i, 300);
    }
    EXPECT_EQ(game->StoreCount, 0);
    EXPECT_EQ(surface->StoreScrollMax(), 0);
    EXPECT_EQ(surface->StatusPanel(0), "0 Teile im Lager");
    EXPECT_EQ(game->StoreStripPicture.pixel(b() / 2, b() / 2), game->StoreTile.pixel(b() / 2, b() / 2));
}

TEST_F(PaintingTest, TheEdgeFilterShowsTakesAndCountsOnlyPiecesWithAStraightSide)
{
    // 4 x 3: pieces 6 and 7 are the inner ones; the strip holds 1..12.
    StartGame(4, 3, 20);
    for (int p : {6, 7})
        game->Pieces[p].EdgeTop = game->Pieces[p].EdgeRight = game->Pieces[p].EdgeBottom = game->Pieces[p].EdgeLeft = 1;
    surface->SetStoreViewSize(3 * b(), b());
    const SurfaceResponse on = surface->SetEdgePiecesOnly(true);
    EXPECT_TRUE(on.showStore);
    EXPECT_TRUE(on.statusChanged);
    EXPECT_EQ(surface->StatusPanel(0), "10 von 12 Teilen im Lager");
    EXPECT_EQ(surface->StoreScrollMax(), 10 * b() - 3 * b());
    // Slots 6 and 7 hold pieces 8 and 9, also when scrolled to them.
    surface->SetStoreScroll(5 * b());
    const Picture& strip = game->StoreStripPicture;
    EXPECT_EQ(strip.pixel(b() / 2, b() / 2), PieceColour(8));
    EXPECT_EQ(strip.pixel(b() + b() / 2, b() / 2), PieceColour(9));
    // A click on slot 6 takes piece 8 out of store position 8.
    surface->teilePaintBoxMouseDown(MouseButton::Left, b() / 2, b() / 2, 5 * b());
    ASSERT_EQ(game->FieldCount, 1);
    EXPECT_EQ(+game->Field[1].PieceNo, 8);
    EXPECT_EQ(game->StoreCount, 11);
    EXPECT_EQ(game->Store[8], 9);
    EXPECT_EQ(surface->StatusPanel(0), "9 von 11 Teilen im Lager");
    Click(MouseButton::Left, 300, 300);
    // An inner piece taken without the filter comes back hidden by it.
    surface->SetEdgePiecesOnly(false);
    EXPECT_EQ(surface->StatusPanel(0), "11 Teile im Lager");
    Place(6, 100, 300);
    surface->SetEdgePiecesOnly(true);
    surface->ReturnSinglePiecesFromPopup();
    EXPECT_EQ(game->StoreCount, 12);
    EXPECT_EQ(surface->StatusPanel(0), "10 von 12 Teilen im Lager");
    surface->SetStoreScroll(7 * b());
    EXPECT_EQ(strip.pixel(b() / 2, b() / 2), PieceColour(11));
    EXPECT_EQ(strip.pixel(2 * b() + b() / 2, b() / 2), PieceColour(8));  // returned at the end
    // Off: every piece again, the inner ones in their places.
    surface->SetEdgePiecesOnly(false);
    surface->SetStoreScroll(5 * b());
    EXPECT_EQ(strip.pixel(b() / 2, b() / 2), PieceColour(7));
    EXPECT_EQ(surface->StoreScrollMax(), 12 * b() - 3 * b());
}

TEST_F(PaintingTest, AWholeRepairKeepsTheStackingAndMakesStampsConsecutive)
{
    StartGame(3, 2, 20);
    Place(1, 100, 100);
    Place(6, 110, 108);
    Place(3, 300, 300);
    // Lift 3 and put it under the others by giving it the lowest stamp.
    game->Field[RecordOfPiece(3)].Stamp = 0;
    game->Field[RecordOfPiece(3)].X = 105;
    game->Field[RecordOfPiece(3)].Y = 104;
    surface->RedrawField();
    EXPECT_EQ(+game->Field[RecordOfPiece(3)].Stamp + 1, +game->Field[RecordOfPiece(1)].Stamp);
    EXPECT_EQ(+game->Field[RecordOfPiece(1)].Stamp + 1, +game->Field[RecordOfPiece(6)].Stamp);
    EXPECT_EQ(+game->Field[RecordOfPiece(6)].Stamp, game->StampCounter);
    EXPECT_EQ(CellPixel(300, 300), kBackground);
    EXPECT_EQ(FieldPixel(130, 112), PieceColour(3));  // only 3 covers it
    EXPECT_EQ(FieldPixel(110 + m() + 1, 108 + m() + 1), PieceColour(6));
    EXPECT_EQ(FieldPixel(100 + m() + 3, 100 + m() + 19), PieceColour(1));
    for (int k = 1; k <= game->FieldCount; ++k) {
        EXPECT_EQ(game->Field[k].Painted, 1);
        EXPECT_EQ(game->Field[k].Visible, 1);
    }
}

TEST_F(PaintingTest, EveryDropLeavesTheFieldAsAWholeRepaintDrawsIt)
{
    // A drop where the carried group is shown keeps the shown pixels; they
    // must be those a whole repaint in stamp order gives, on top of what
    // they cover, whatever the drop: over pieces, away from the last shown
    // place, onto a fit, single or grouped, with loose pieces outlined.
    const struct {
        int piece;
        Point to;  // where its box is carried; (0, 0): beside piece 2, to fit
        Point releaseBy;
    } drops[] = {
        {1, {140, 104}, {0, 0}},     // the group of 1 and 2 over 7
        {1, {200, 200}, {-10, -4}},  // released away from where it was shown
        {8, {160, 150}, {0, 0}},     // a single piece over nothing
        {7, {195, 200}, {0, 0}},     // a single piece over the group
        {3, {0, 0}, {0, 0}},         // onto its fit beside 2
    };
    for (const bool outlined : {false, true}) {
        SCOPED_TRACE(outlined ? "outlined" : "plain");
        StartGame(4, 3, 20);
        Place(1, 100, 100);
        Place(2, 100 + s(), 100);  // joins 1
        Place(7, 150, 110);
        Place(8, 300, 300);
        Place(3, 400, 100);
        ASSERT_FALSE(IsSinglePiece(*game, RecordOfPiece(1)));
        surface->SetOutlineLoosePieces(outlined);
        const int grip = m() + 5;  // inside a box's cell
        for (const auto& d : drops) {
            SCOPED_TRACE(d.piece);
            const int k = RecordOfPiece(d.piece);
            const FieldPiece& two = game->Field[RecordOfPiece(2)];
            const Point to = d.to != Point{} ? d.to : Point{two.X + s() + 3, two.Y - 2};
            const Point from = {game->Field[k].X + grip, game->Field[k].Y + grip};
            surface->feldPaintBoxMouseDown(MouseButton::Left, from.x, from.y, 0, 0);
            ASSERT_EQ(surface->CarriedPiece(), k);
            surface->feldPaintBoxMouseMove(to.x + grip, to.y + grip, 0, 0);
            surface->feldPaintBoxMouseUp(MouseButton::Left, to.x + grip + d.releaseBy.x, to.y + grip + d.releaseBy.y, 0,
                                         0);
            ASSERT_EQ(surface->CarriedPiece(), 0);
            const Picture dropped = game->FieldPicture;
            surface->RedrawField();
            EXPECT_TRUE(game->FieldPicture == dropped);
        }
        EXPECT_FALSE(IsSinglePiece(*game, RecordOfPiece(3)));
    }
}

TEST_F(PaintingTest, PiecesOffTheFieldArePartlyDrawnAndStillHit)
{
    StartGame(3, 2, 20);
    // A drop keeps a piece on the field; a record set so reaches beyond it.
    Place(1, 100, 100);
    game->Field[1].X = -m() - 10;  // the left 10 columns of the cell are off the field
    surface->RedrawField();
    EXPECT_EQ(FieldPixel(0, 100 + m() + 5), PieceColour(1));
    EXPECT_EQ(FieldPixel(10, 100 + m() + 5), kBackground);
    EXPECT_EQ(surface->HitTestField(3, 100 + m() + 5), 1);
    // Wholly off the field: listed and renumbered, never drawn, no fault.
    game->Field[1].X = -5000;
    game->Field[1].Y = 1 << 30;
    surface->RedrawField();
    EXPECT_EQ(game->Field[1].Visible, 0);
    EXPECT_EQ(FieldPixel(0, 100 + m() + 5), kBackground);
}

TEST_F(PaintingTest, TheViewNeverReachesBeyondTheField)
{
    StartGame(2, 2, 20);
    surface->SetFieldViewSize(640, 480);
    EXPECT_EQ(surface->FieldScrollMax(), (Point{1360, 1120}));
    const SurfaceResponse r = surface->SetFieldScroll(5000, 1120);
    EXPECT_EQ(r.fieldScroll, (Point{1360, 1120}));
    EXPECT_EQ(surface->FieldViewRect(), (Rect{1360, 1120, 2000, 1600}));
    // Shrinking the field view's range pulls the position back.
    EXPECT_EQ(surface->SetFieldViewSize(1000, 1000).fieldScroll, (Point{1000, 600}));
    // A view larger than the field shows the field only, in its middle.
    surface->SetFieldViewSize(2500, 1700);
    EXPECT_EQ(surface->FieldScrollMin(), (Point{-250, -50}));
    EXPECT_EQ(surface->FieldScrollMax(), (Point{-250, -50}));
    EXPECT_EQ(surface->FieldViewRect(), (Rect{0, 0, 2000, 1600}));
}

}  // namespace
}  // namespace tesselino
