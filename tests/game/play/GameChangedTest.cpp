// Which events change the game the window keeps between runs: the surface
// says so in SurfaceResponse::gameChanged, and the window keeps on that alone.
#include <gtest/gtest.h>

#include <functional>

#include "tests/game/play/SurfaceFixture.h"

namespace tesselino {
namespace {

// Adds nothing of its own; StartGame, Place, Click, Drag, TakeFromStore, m(), game and surface
// used below come through testing::SurfaceFixture.
class GameChangedTest : public testing::SurfaceFixture {};

TEST_F(GameChangedTest, EachEventSaysWhetherTheGameChanged)
{
    // Every case starts from pieces 1 and 2 joined at (100, 100), piece 6
    // alone at (300, 200), and the rest in the store.
    struct Case {
        // Names the case in SCOPED_TRACE, so a failure reports which event broke.
        const char* event;
        // Set-up run after the common layout; its response is never checked, only the state it
        // leaves, such as a carried piece or an open popup.
        std::function<void()> before;
        // The action under test; only gameChanged of its response is compared.
        std::function<SurfaceResponse()> run;
        bool changed;
    };
    const auto none = [] {};
    // A game is started here so m() is read from a running 3 x 2 game with s = 20 before onSingle
    // is built; the loop starts a fresh one for each case.
    StartGame(3, 2, 20);
    // Three pixels inside piece 6's cell: Place puts its box at (300, 200), and the cell begins
    // m() further in.
    const Point onSingle{300 + m() + 3, 200 + m() + 3};
    // Press and release on piece 6 with no movement leaves it carried, which by itself changes
    // nothing; used as set-up so the next click puts it down.
    const auto liftSingle = [&] {
        const Point at = onSingle;
        surface->feldPaintBoxMouseDown(MouseButton::Left, at.x, at.y, 0, 0);
        surface->feldPaintBoxMouseUp(MouseButton::Left, at.x, at.y, 0, 0);
    };
    const Case cases[] = {
        {"store click takes a piece into the hand", none, [&] { return TakeFromStore(1); }, false},
        {"a piece from the store dropped", none, [&] { return Place(4, 500, 300); }, true},
        {"a piece dropped where it joins", none, [&] { return Place(3, 140, 100); }, true},
        {"a group dragged and dropped", none,
         [&] {
             // Grabs the joined pair inside piece 1's cell; moving a group changes the game.
             return Drag(MouseButton::Left, {100 + m() + 3, 100 + m() + 3}, {400, 300});
         },
         true},
        {"a click lifts a piece without moving it", none,
         [&] {
             const Point at = onSingle;
             return Click(MouseButton::Left, at.x, at.y);
         },
         false},
        {"a lifted piece put down", liftSingle, [&] { return Click(MouseButton::Left, 50, 50); }, true},
        {"a click on the empty field", none, [&] { return Click(MouseButton::Left, 550, 50); }, false},
        {"a right click opens the popup", none,
         [&] {
             const Point at = onSingle;
             return Click(MouseButton::Right, at.x, at.y);
         },
         false},
        {"a right drag scrolls", none,
         [&] {
             return Drag(MouseButton::Right, {50, 50}, {80, 70});
         },
         false},
        {"the popup returns its piece",
         [&] {
             const Point at = onSingle;
             // Opens the popup on the single piece 6, so ReturnPopupPiece has a piece it may
             // return.
             Click(MouseButton::Right, at.x, at.y);
         },
         [&] { return surface->ReturnPopupPiece(); }, true},
        {"the popup's piece is part of a group", [&] { Click(MouseButton::Right, 100 + m() + 3, 100 + m() + 3); },
         [&] { return surface->ReturnPopupPiece(); }, false},
        {"single pieces back from the popup", none, [&] { return surface->ReturnSinglePiecesFromPopup(); }, true},
        {"single pieces back from the menu", none, [&] { return surface->ReturnSinglePiecesFromMenu(); }, true},
        {"no single piece left to return", [&] { surface->ReturnSinglePiecesFromMenu(); },
         [&] { return surface->ReturnSinglePiecesFromMenu(); }, false},
        {"the carried single piece stays in the hand", liftSingle,
         [&] { return surface->ReturnSinglePiecesFromMenu(); }, false},
        {"zoom", none,
         [&] {
             // Zoom, scroll and the edge filter only change the view, so none of them counts.
             return surface->SetZoom({1, 2});
         },
         false},
        {"scroll", none, [&] { return surface->SetFieldScroll(200, 100); }, false},
        {"edge filter", none, [&] { return surface->SetEdgePiecesOnly(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Each case starts from a fresh game so no case sees what an earlier one left.
        StartGame(3, 2, 20);
        Place(1, 100, 100);
        // With s = 20, piece 2 dropped 20 pixels right of piece 1 is its right neighbour and joins
        // it; piece 6 lies far off and stays single.
        Place(2, 120, 100);
        Place(6, 300, 200);
        // Without this join the group and single cases would test the wrong layout; + prints
        // LinkRight as a number.
        ASSERT_EQ(+game->Field[1].LinkRight, 2);
        c.before();
        EXPECT_EQ(c.run().gameChanged, c.changed);
    }
}

}  // namespace
}  // namespace tesselino
