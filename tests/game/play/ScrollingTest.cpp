// Scrolling the field other than by its scroll bars: wheel turns in
// proportion, keys, a left drag on the empty field, and the view's edge
// while a piece is carried.
#include <gtest/gtest.h>

#include "game/play/WheelTurn.h"
#include "tests/game/play/SurfaceFixture.h"

namespace tesselino {
namespace {

class ScrollingTest : public testing::SurfaceFixture {
protected:
    void SetUp() override
    {
        StartGame(4, 3, 30);
        surface->SetFieldViewSize(600, 400);
        surface->SetFieldScroll(500, 500);
    }
};

TEST(WheelTurnTest, SmallTurnsAddUpToANotchAndTurningBackStartsAfresh)
{
    WheelTurn fine;
    int sum = 0;
    for (int i = 0; i < 8; ++i)
        sum += fine.Take(15, 1);
    EXPECT_EQ(sum, 1);  // eight fine turns make one notch
    EXPECT_EQ(fine.Take(120, 60), 60);
    EXPECT_EQ(fine.Take(-240, 60), -120);
    EXPECT_EQ(fine.Take(100, 1), 0);
    EXPECT_EQ(fine.Take(-20, 1), 0);  // back: the 100 left over are gone
    EXPECT_EQ(fine.Take(-100, 1), -1);
    WheelTurn pixels;
    sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += pixels.Take(10, 60);
    EXPECT_EQ(sum, 60);
}

// Each ScrollFieldBy step is one view pixel, so 30 steps should cover about 30 * Den / Num field
// pixels (±1 for rounding). The 30 steps back must land exactly on the start, so no fraction may
// be lost on the way in either direction.
TEST_F(ScrollingTest, ScrollingByViewPixelsAddsUpExactlyAtEveryZoom)
{
    for (const int percent : {13, 25, 67, 100, 150, 200}) {
        SCOPED_TRACE(percent);
        const Zoom z = ZoomFromPercent(percent);
        surface->SetZoom(z);
        // The view is shrunk after every zoom change, and the scroll is centred in its range, so
        // no step is clamped at either end.
        surface->SetFieldViewSize(100, 80);  // the field larger than the view at every zoom here
        surface->SetFieldScroll(surface->FieldScrollMax().x / 2, surface->FieldScrollMax().y / 2);
        const Point start = surface->FieldScroll();
        for (int i = 0; i < 30; ++i)
            surface->ScrollFieldBy(1, -1);
        const Point there = surface->FieldScroll();
        EXPECT_NEAR(there.x - start.x, 30 * z.Den / z.Num, 1);
        // y moves by -1 per step while x moves by +1, so its change must mirror x's.
        EXPECT_EQ(there.y - start.y, start.x - there.x);
        for (int i = 0; i < 30; ++i)
            EXPECT_TRUE(surface->ScrollFieldBy(-1, 1).fieldScroll);
        EXPECT_EQ(surface->FieldScroll(), start);
    }
}

// A page is the view height of 400 minus 20 kept in sight. Home goes to the origin and End to
// FieldScrollMax.
TEST_F(ScrollingTest, KeysScrollByArrowStepsPagesAndToTheEnds)
{
    const Point max = surface->FieldScrollMax();
    const struct {
        FieldKey key;
        Point to;
    } cases[] = {
        {FieldKey::Left, {500 - PlaySurface::kArrowStep, 500}},
        {FieldKey::Right, {500 + PlaySurface::kArrowStep, 500}},
        {FieldKey::Up, {500, 500 - PlaySurface::kArrowStep}},
        {FieldKey::Down, {500, 500 + PlaySurface::kArrowStep}},
        {FieldKey::PageUp, {500, 500 - (400 - 20)}},
        {FieldKey::PageDown, {500, 500 + (400 - 20)}},
        {FieldKey::Home, {0, 0}},
        {FieldKey::End, max},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        // Each key starts again from 500, 500, so every expected point is an offset from there.
        surface->SetFieldScroll(500, 500);
        EXPECT_EQ(surface->ScrollFieldByKey(c.key).fieldScroll, c.to);
        EXPECT_EQ(surface->FieldScroll(), c.to);
    }
    // At 50 % an arrow moves as many view pixels, twice the field pixels.
    surface->SetZoom({1, 2});
    surface->SetFieldScroll(500, 500);
    // An arrow step counts in view pixels, so at 1:2 it covers twice kArrowStep field pixels.
    EXPECT_EQ(surface->ScrollFieldByKey(FieldKey::Right).fieldScroll, (Point{500 + 2 * PlaySurface::kArrowStep, 500}));
}

TEST_F(ScrollingTest, ALeftDragOnTheEmptyFieldMovesTheViewAndOnAPiecePicksItUp)
{
    // With the scroll at zero, Place's coordinates are field coordinates, so piece 1 lies at field
    // 700, 700 and at view 200, 200 once scrolled to 500.
    surface->SetFieldScroll(0, 0);
    Place(1, 700, 700);
    surface->SetFieldScroll(500, 500);
    Point sc = surface->FieldScroll();
    // View 300, 300 lies outside the piece's box, which spans view 200 to 200 + b, so the press
    // lands on empty field.
    surface->feldPaintBoxMouseDown(MouseButton::Left, 300, 300, sc.x, sc.y);
    SurfaceResponse r = surface->feldPaintBoxMouseMove(250, 280, sc.x, sc.y);
    // The pointer moved by (-50, -20), so the scroll grows by (50, 20).
    EXPECT_EQ(r.fieldScroll, (Point{550, 520}));  // the field follows the hand
    EXPECT_FALSE(r.pointer);
    sc = surface->FieldScroll();
    // Panning is measured from the previous pointer position: (+10, +20) takes 550, 520 to 540,
    // 500.
    r = surface->feldPaintBoxMouseMove(260, 300, sc.x, sc.y);
    EXPECT_EQ(r.fieldScroll, (Point{540, 500}));
    sc = surface->FieldScroll();
    surface->feldPaintBoxMouseUp(MouseButton::Left, 260, 300, sc.x, sc.y);
    EXPECT_EQ(surface->CarriedPiece(), 0);
    EXPECT_EQ(game->FieldCount, 1);
    // After the release moves pan no more.
    EXPECT_FALSE(surface->feldPaintBoxMouseMove(100, 100, sc.x, sc.y).fieldScroll);

    // On the piece: it is picked up, the view stays.
    const Point on{700 + m() + 5 - sc.x, 700 + m() + 5 - sc.y};
    // This press lands inside piece 1's cell, 5 pixels in from the margin, so the piece is lifted
    // rather than the view panned.
    surface->feldPaintBoxMouseDown(MouseButton::Left, on.x, on.y, sc.x, sc.y);
    r = surface->feldPaintBoxMouseMove(on.x + 30, on.y, sc.x, sc.y);
    EXPECT_FALSE(r.fieldScroll);
    EXPECT_EQ(surface->CarriedPiece(), 1);
}

TEST_F(ScrollingTest, ACarriedPieceNearTheViewsEdgeAsksForScrollingFasterNearerTheEdge)
{
    const Point sc = surface->FieldScroll();
    // With nothing carried the step stays zero, even next to the edge.
    EXPECT_EQ(surface->EdgeScrollStep(), (Point{}));
    surface->feldPaintBoxMouseMove(5, 200, sc.x, sc.y);
    EXPECT_EQ(surface->EdgeScrollStep(), (Point{}));  // nothing carried
    // Taking a piece from the store puts it in the hand, which is what arms edge scrolling.
    TakeFromStore(1);
    const struct {
        Point at;
        Point step;
    } cases[] = {
        {{300, 200}, {0, 0}},
        {{PlaySurface::kEdgeZone, 200}, {0, 0}},
        {{PlaySurface::kEdgeZone - 1, 200}, {-1, 0}},
        {{0, 200}, {-(PlaySurface::kEdgeZone + 1) / 2, 0}},
        {{-500, 200}, {-PlaySurface::kEdgeZone, 0}},  // beyond the edge, the button held
        {{599, 399}, {(PlaySurface::kEdgeZone + 1) / 2, (PlaySurface::kEdgeZone + 1) / 2}},
        {{300, 390}, {0, (PlaySurface::kEdgeZone - 9 + 1) / 2}},
    };
    // The step grows as the pointer nears the edge. At distance d inside the zone it is (kEdgeZone
    // - d + 1) / 2, so d = kEdgeZone - 1 gives 1 and d = 0 gives (kEdgeZone + 1) / 2. Beyond the
    // view it is capped at kEdgeZone. Bottom and right distances are counted from 399 and 599.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
        surface->feldPaintBoxMouseMove(c.at.x, c.at.y, sc.x, sc.y);
        EXPECT_EQ(surface->EdgeScrollStep(), c.step);
    }
    // Scrolling on keeps the piece under the pointer.
    surface->feldPaintBoxMouseMove(300, 395, sc.x, sc.y);
    const Point step = surface->EdgeScrollStep();
    surface->ScrollFieldBy(step.x, step.y);
    const Point now = surface->FieldScroll();
    EXPECT_EQ(now, (Point{sc.x, sc.y + step.y}));
    // After the scroll, the sprite's grab point still matches the pointer's field y: the new
    // scroll y plus 395.
    EXPECT_EQ(surface->Sprite().area().top + surface->Sprite().grabY(), now.y + 395);
}

}  // namespace
}  // namespace tesselino
