// Nothing is ever out of reach: pieces from the store land on the field and
// in the view at every zoom, drops stay on the field, loaded groups beyond
// it are moved onto it, and a right drag pans alike in both directions.
#include <gtest/gtest.h>

#include "tests/game/play/SurfaceFixture.h"

namespace tesselino {
namespace {

class OnTheFieldTest : public testing::SurfaceFixture {
protected:
    // Every record's box lies wholly on the field.
    void ExpectAllOnTheField()
    {
        for (int k = 1; k <= game->FieldCount; ++k) {
            const FieldPiece& r = game->Field[k];
            EXPECT_GE(+r.X, 0) << k;
            EXPECT_GE(+r.Y, 0) << k;
            EXPECT_LE(r.X + b(), GameState::kFieldWidth) << k;
            EXPECT_LE(r.Y + b(), GameState::kFieldHeight) << k;
        }
    }
};

TEST_F(OnTheFieldTest, AStoreClickLandsOnTheFieldAndInTheViewAtEveryZoom)
{
    struct Case {
        int percent;
        Point view;
        Point scroll;  // asked for; clamped by the surface
    };
    const Case cases[] = {
        {25, {1232, 893}, {0, 0}},     {33, {1232, 893}, {0, 0}},       {50, {1232, 893}, {0, 0}},
        {50, {1232, 893}, {900, 900}}, {100, {600, 400}, {1400, 1200}}, {200, {600, 400}, {700, 500}},
        {25, {300, 200}, {1000, 900}}, {100, {2400, 1900}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.percent << " % in " << c.view.x << " x " << c.view.y);
        StartGame(4, 3, 30);
        surface->SetFieldViewSize(c.view.x, c.view.y);
        surface->SetZoom(ZoomFromPercent(c.percent));
        surface->SetFieldScroll(c.scroll.x, c.scroll.y);
        const Point sc = surface->FieldScroll();
        const SurfaceResponse r = TakeFromStore(1);
        ASSERT_TRUE(r.pointer);
        EXPECT_GE(r.pointer->x, 0);
        EXPECT_GE(r.pointer->y, 0);
        EXPECT_LT(r.pointer->x, c.view.x);
        EXPECT_LT(r.pointer->y, c.view.y);
        ExpectAllOnTheField();
        // Put down where the pointer was put: on the field and in sight.
        const Zoom z = surface->CurrentZoom();
        EXPECT_TRUE(Click(MouseButton::Left, r.pointer->x, r.pointer->y).gameChanged);
        ExpectAllOnTheField();
        const Rect shown = surface->FieldViewRect();
        const FieldPiece& placed = game->Field[1];
        EXPECT_TRUE(shown.contains(placed.X + b() / 2, placed.Y + b() / 2))
            << placed.X << ", " << placed.Y << " scroll " << sc.x << ", " << sc.y << " zoom " << z.Percent();
    }
}

TEST_F(OnTheFieldTest, AGroupReleasedBeyondAnEdgeOfTheFieldIsMovedBackOntoIt)
{
    struct Case {
        const char* edge;
        Point release;  // field point where the grabbed piece is let go
    };
    const Case cases[] = {
        {"left", {-300, 700}},         {"right", {2600, 700}},   {"top", {900, -250}},
        {"bottom", {900, 1900}},       {"top left", {-40, -40}}, {"bottom right", {5000, 5000}},
        {"just inside", {1990, 1590}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        StartGame(3, 2, 30);
        Place(1, 300, 300);
        Place(2, 330, 300);
        Place(4, 300, 330);
        ASSERT_EQ(+game->Field[1].LinkRight, 2);
        ASSERT_EQ(+game->Field[1].LinkBottom, 3);
        const Point grab{330 + m() + 5, 300 + m() + 5};  // on piece 2
        surface->SetFieldViewSize(GameState::kFieldWidth, GameState::kFieldHeight);
        EXPECT_TRUE(Drag(MouseButton::Left, grab, c.release).gameChanged);
        ExpectAllOnTheField();
        // Still one group in its shape.
        EXPECT_EQ(game->Field[2].X - game->Field[1].X, s());
        EXPECT_EQ(game->Field[3].Y - game->Field[1].Y, s());
        // Moved no further than onto the field: it touches the edge it crossed.
        const long long left = game->Field[1].X, top = game->Field[1].Y;
        const long long right = left + s() + b(), bottom = top + s() + b();
        if (c.release.x < 0) {
            EXPECT_EQ(left, 0);
        }
        if (c.release.y < 0) {
            EXPECT_EQ(top, 0);
        }
        if (c.release.x > 2100) {
            EXPECT_EQ(right, GameState::kFieldWidth);
        }
        if (c.release.y > 1700) {
            EXPECT_EQ(bottom, GameState::kFieldHeight);
        }
    }
}

TEST_F(OnTheFieldTest, ALoadedGroupBeyondTheFieldIsMovedOntoItAndTheResponseSaysSoOnce)
{
    StartGame(3, 2, 30);
    Place(1, 300, 300);
    Place(2, 330, 300);
    Place(6, 700, 700);
    // As a kept game of an older version might hold them.
    game->Field[1].X = 2455, game->Field[1].Y = 1775;
    game->Field[2].X = 2455 + s(), game->Field[2].Y = 1775;
    game->Field[3].X = -500;
    SurfaceResponse r = surface->GameLoaded();
    EXPECT_TRUE(r.pulledOntoField);
    EXPECT_TRUE(r.gameChanged);
    ExpectAllOnTheField();
    EXPECT_EQ(game->Field[2].X - game->Field[1].X, s());
    EXPECT_EQ(+game->Field[1].Y, +game->Field[2].Y);
    EXPECT_EQ(game->Field[2].X + b(), GameState::kFieldWidth);
    EXPECT_EQ(+game->Field[3].X, 0);
    EXPECT_EQ(+game->Field[3].Y, 700);
    // Drawn where they now lie.
    EXPECT_EQ(CellPixel(game->Field[3].X, game->Field[3].Y), testing::PieceColour(6));
    r = surface->GameLoaded();
    EXPECT_FALSE(r.pulledOntoField);
    EXPECT_FALSE(r.gameChanged);
}

TEST_F(OnTheFieldTest, OnePixelRightDragStepsPanAlikeInBothDirections)
{
    for (const int percent : {150, 200, 67, 100}) {
        SCOPED_TRACE(percent);
        StartGame(3, 2, 30);
        surface->SetZoom(ZoomFromPercent(percent));
        surface->SetFieldScroll(500, 500);
        const Point anchor{100, 100};
        Point sc = surface->FieldScroll();
        surface->feldPaintBoxMouseDown(MouseButton::Right, anchor.x, anchor.y, sc.x, sc.y);
        const auto steps = [&](int dx) {
            const int before = sc.x;
            for (int i = 0; i < 20; ++i) {
                const SurfaceResponse r = surface->feldPaintBoxMouseMove(anchor.x + dx, anchor.y, sc.x, sc.y);
                EXPECT_TRUE(r.fieldScroll);
                sc = r.fieldScroll.value_or(sc);
            }
            return sc.x - before;
        };
        const int right = steps(1);
        const int left = steps(-1);
        // 20 view pixels at twice the hand's speed, in field pixels.
        EXPECT_NEAR(right, 40 * 100 / percent, 1);
        EXPECT_EQ(left, -right);
        surface->feldPaintBoxMouseUp(MouseButton::Right, anchor.x, anchor.y, sc.x, sc.y);
    }
}

}  // namespace
}  // namespace tesselino
