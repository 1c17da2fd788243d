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
        // A small picture is not enlarged.
        {{0, 0, 100, 100}, 800, 600, {1, 1}, {0, 0}},
        // 1600 x 1200 in 800 x 650: 50 %, the view spans 1600 x 1300 field pixels.
        {{200, 200, 1800, 1400}, 800, 650, {1, 2}, {200, 150}},
        // Near the field's edge the scroll stops at its end.
        {{1800, 1500, 2000, 1600}, 400, 300, {1, 1}, {1600, 1300}},
    };
    for (const Case& c : cases) {
        const FieldView v = CentredView(c.picture, c.viewW, c.viewH, 2000, 1600);
        EXPECT_EQ(v.zoom, c.zoom) << c.picture.left;
        EXPECT_EQ(v.scroll, c.scroll) << c.picture.left;
    }
}

}  // namespace
}  // namespace tesselino
