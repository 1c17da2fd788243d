// Showing the finished picture whole: its rectangle on the field and the
// zoom and scroll that centre it.
#include <gtest/gtest.h>

#include "game/play/FinishedView.h"
#include "testkit/Puzzles.h"

namespace tesselino {
namespace {

TEST(FinishedView, ThePictureIsTheCellsOfEveryRecordCutToTheField)
{
    auto game = testing::MakeGridGame(4, 3, 20, [] { return 0u; });  // b = 34, m = 7
    EXPECT_TRUE(FinishedPictureRect(*game).empty());
    const int m = game->PieceMargin();
    game->AddFieldRecord(1, 100, 50);
    game->AddFieldRecord(12, 160, 90);
    EXPECT_EQ(FinishedPictureRect(*game), (Rect{100 + m, 50 + m, 160 + m + 20, 90 + m + 20}));
    game->AddFieldRecord(2, -30, 1590);  // partly off the field
    EXPECT_EQ(FinishedPictureRect(*game), (Rect{0, 50 + m, 160 + m + 20, 1600}));
}

TEST(FinishedView, ThePictureMovesWholeToTheMiddleOfTheField)
{
    auto game = testing::MakeGridGame(4, 3, 20, [] { return 0u; });  // b = 34, m = 7
    EXPECT_FALSE(CentrePictureOnField(*game));                       // nothing on the field
    const int m = game->PieceMargin();
    // A finished 4 x 3 picture built in the field's top left corner.
    for (int n = 1; n <= 12; ++n)
        game->AddFieldRecord(n, -m + (n - 1) % 4 * 20, -m + (n - 1) / 4 * 20);
    ASSERT_EQ(FinishedPictureRect(*game), (Rect{0, 0, 80, 60}));
    EXPECT_TRUE(CentrePictureOnField(*game));
    EXPECT_EQ(FinishedPictureRect(*game), (Rect{960, 770, 1040, 830}));
    // Every record moved alike: the pieces still lie on one grid.
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(int{game->Field[n].X}, 960 - m + (n - 1) % 4 * 20) << n;
        EXPECT_EQ(int{game->Field[n].Y}, 770 - m + (n - 1) / 4 * 20) << n;
    }
    EXPECT_FALSE(CentrePictureOnField(*game));  // already there
}

TEST(FinishedView, TheLargestZoomUpToActualSizeShowsItCentred)
{
    struct Case {
        Rect picture;
        int viewW, viewH;
        Zoom zoom;
        Point scroll;
    };
    const Case cases[] = {
        // Fits at 100 %: centred, 400 x 300 around (500, 400).
        {{400, 300, 600, 500}, 400, 300, {1, 1}, {300, 250}},
        // A small picture is not enlarged: centred at its own size.
        {{950, 750, 1050, 850}, 800, 600, {1, 1}, {600, 500}},
        // 1600 x 1200 in 800 x 650: 50 %, the view spans 1600 x 1300 field pixels.
        {{200, 200, 1800, 1400}, 800, 650, {1, 2}, {200, 150}},
        // 900 x 500 in 500 x 600: 1 : 2 fits (450 wide), the view spans 1000 x 1200.
        {{550, 550, 1450, 1050}, 500, 600, {1, 2}, {500, 200}},
    };
    for (const Case& c : cases) {
        const FieldView v = CentredView(c.picture, c.viewW, c.viewH);
        EXPECT_EQ(v.zoom, c.zoom) << c.picture.left;
        EXPECT_EQ(v.scroll, c.scroll) << c.picture.left;
    }
    EXPECT_EQ(CentredView({}, 800, 600).zoom, (Zoom{1, 1}));
}

}  // namespace
}  // namespace tesselino
