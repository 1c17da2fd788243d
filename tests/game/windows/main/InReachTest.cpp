// Every piece in reach, through the real main window: pieces from the store
// land on the field and in sight at every zoom, drops stay on the field, a
// loaded game's pieces beyond it come back, the zoomed-out field sits in
// the middle of the view, the piece in the hand follows a zoom, and a right
// drag pans alike both ways.
#include "PlayWindowSupport.h"

#include "game/engine/EngineTexts.h"
#include "game/persistence/KeptGamePlace.h"
#include "game/play/PlaySurface.h"
#include "game/play/SurfaceTexts.h"
#include "support/ExpectMessage.h"

#include <QAction>
#include <QCursor>

namespace tesselino {
namespace {

class InReachTest : public PlayTest {
protected:
    // Sizes the window so that the field view is w x h.
    void fieldViewOf(int w, int h)
    {
        PaintBox* field = main().feldPaintBox();
        main().resize(main().width() + w - field->width(), main().height() + h - field->height());
        QApplication::processEvents();
        ASSERT_EQ(field->size(), QSize(w, h));
    }

    // Field point shown at paint box point (x, y).
    Point fieldAt(int x, int y)
    {
        const Zoom z = play().CurrentZoom();
        return {scroll().x + z.ToField(x), scroll().y + z.ToField(y)};
    }

    // Paint box point showing field point (fx, fy).
    QPoint viewAt(int fx, int fy)
    {
        const Zoom z = play().CurrentZoom();
        return {z.ToViewCeil(fx - scroll().x), z.ToViewCeil(fy - scroll().y)};
    }

    // Clicks the first piece of the strip; the pointer goes where it lands.
    QPoint takeFromStore()
    {
        const int b = state().PieceBoxSize();
        Send(main().teilePaintBox(), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(b / 2, b / 2));
        Send(main().teilePaintBox(), QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(b / 2, b / 2));
        QApplication::processEvents();  // the pointer's move to the field comes before the test's own
        return main().feldPaintBox()->mapFromGlobal(QCursor::pos());
    }

    void click(QPoint at)
    {
        Send(main().feldPaintBox(), QEvent::MouseMove, Qt::NoButton, at);
        Send(main().feldPaintBox(), QEvent::MouseButtonPress, Qt::LeftButton, at);
        Send(main().feldPaintBox(), QEvent::MouseButtonRelease, Qt::LeftButton, at);
    }

    // Every record's box lies wholly on the field.
    void expectAllOnTheField()
    {
        const int b = state().PieceBoxSize();
        for (int k = 1; k <= state().FieldCount; ++k) {
            const int x = state().Field[k].X, y = state().Field[k].Y;
            EXPECT_TRUE(x >= 0 && y >= 0 && x + b <= GameState::kFieldWidth && y + b <= GameState::kFieldHeight)
                << "record " << k << " at " << x << ", " << y;
        }
    }

    // The field picture shows the carried piece under the pointer: the
    // sprite's grab point lies on the field point the pointer shows.
    void expectCarriedUnder(QPoint pointer)
    {
        const DragSprite& sprite = play().Sprite();
        ASSERT_TRUE(sprite.shown());
        const Point f = fieldAt(pointer.x(), pointer.y());
        EXPECT_EQ(sprite.area().left + sprite.grabX(), f.x);
        EXPECT_EQ(sprite.area().top + sprite.grabY(), f.y);
    }
};

TEST_F(InReachTest, AStoreClickLandsOnTheFieldInSightAtEveryZoom)
{
    startGameOf(writeMotif(240, 180));
    fieldViewOf(1232, 893);
    for (const int percent : {25, 33, 50, 100, 200}) {
        SCOPED_TRACE(percent);
        main().setZoom(ZoomFromPercent(percent));
        const QPoint pointer = takeFromStore();
        ASSERT_NE(play().CarriedPiece(), 0);
        EXPECT_TRUE(main().feldPaintBox()->rect().contains(pointer)) << pointer.x() << ", " << pointer.y();
        // Put down where it was put into the hand: on the field and in the view.
        click(pointer);
        ASSERT_EQ(play().CarriedPiece(), 0);
        expectAllOnTheField();
        const int k = state().FieldCount, b = state().PieceBoxSize();
        const Point centre{state().Field[k].X + b / 2, state().Field[k].Y + b / 2};
        EXPECT_TRUE(play().FieldViewRect().contains(centre.x, centre.y)) << centre.x << ", " << centre.y;
        // and it is drawn there.
        const QImage shown = main().feldPaintBox()->grab().toImage();
        EXPECT_NE(shown.pixel(pointer) & 0xFFFFFF, 0x404040u);
    }
}

TEST_F(InReachTest, TheWholeFieldShowsInTheMiddleOfTheStartWindow)
{
    startGameOf(writeMotif(240, 180));
    main().resize(653, 480);
    QApplication::processEvents();
    main().action("GanzesSpielfeld1")->trigger();
    const QSize view = main().feldPaintBox()->size();
    const Zoom z = play().CurrentZoom();
    // All of the field in sight, with as much room on either side.
    EXPECT_EQ(play().FieldViewRect(), (Rect{0, 0, GameState::kFieldWidth, GameState::kFieldHeight}));
    const QPoint corner = viewAt(0, 0);
    const QPoint end = viewAt(GameState::kFieldWidth, GameState::kFieldHeight);
    EXPECT_GE(corner.x(), 0);
    EXPECT_GE(corner.y(), 0);
    EXPECT_LE(end.x(), view.width());
    EXPECT_LE(end.y(), view.height());
    EXPECT_LE(std::abs(corner.x() - (view.width() - end.x())), z.Num + 1);
    EXPECT_LE(std::abs(corner.y() - (view.height() - end.y())), z.Num + 1);
    EXPECT_EQ(main().statusText(4), "Zoom: " + QString::number(z.Percent()) + " %");
    // Grey beside the field, the field's own pixels inside.
    const QImage shown = main().feldPaintBox()->grab().toImage();
    if (corner.x() > 0) {
        EXPECT_EQ(shown.pixel(corner.x() - 1, view.height() / 2) & 0xFFFFFF, 0x404040u);
    }
    EXPECT_NE(shown.pixel(corner.x() + 2, view.height() / 2) & 0xFFFFFF, 0x404040u);
    testing::SaveScreenshot(main(), "main_window_whole_field");
}

TEST_F(InReachTest, OnePixelRightDragStepsPanAlikeBothWays)
{
    startGameOf(writeMotif(240, 180));
    for (const int percent : {150, 200}) {
        SCOPED_TRACE(percent);
        main().setZoom(ZoomFromPercent(percent));
        main().xscrollTeileX()->setValue(500);
        main().xscrollTeileY()->setValue(500);
        const QPoint anchor(100, 100);
        Send(main().feldPaintBox(), QEvent::MouseButtonPress, Qt::RightButton, anchor);
        const auto steps = [&](int dx) {
            const int before = scroll().x;
            for (int i = 0; i < 20; ++i)
                Send(main().feldPaintBox(), QEvent::MouseMove, Qt::RightButton, anchor + QPoint(dx, 0));
            return scroll().x - before;
        };
        const int right = steps(1);
        const int left = steps(-1);
        // 20 view pixels at twice the hand's speed, in field pixels.
        EXPECT_NEAR(right, 40 * 100 / percent, 1);
        EXPECT_EQ(left, -right);
        Send(main().feldPaintBox(), QEvent::MouseButtonRelease, Qt::RightButton, anchor);
    }
}

TEST_F(InReachTest, ThePieceInTheHandFollowsAZoomAndAScroll)
{
    startGameOf(writeMotif(240, 180));
    takeFromStore();
    const QPoint pointer(230, 150);
    Send(main().feldPaintBox(), QEvent::MouseMove, Qt::NoButton, pointer);
    expectCarriedUnder(pointer);
    for (const char* command : {"Vergroessern1", "Vergroessern1", "Verkleinern1", "Verkleinern1", "Verkleinern1"}) {
        SCOPED_TRACE(command);
        main().action(command)->trigger();
        expectCarriedUnder(pointer);
    }
    main().xscrollTeileX()->setValue(scroll().x + 77);
    expectCarriedUnder(pointer);
    // Put down where it is seen.
    const Point f = fieldAt(pointer.x(), pointer.y());
    click(pointer);
    const int b = state().PieceBoxSize();
    EXPECT_EQ(+state().Field[1].X, f.x - b / 2);
    EXPECT_EQ(+state().Field[1].Y, f.y - b / 2);
}

TEST_F(InReachTest, AGroupReleasedBeyondAnyEdgeOfTheFieldComesBackOntoIt)
{
    startGameOf(writeMotif(240, 180));
    fieldViewOf(1232, 893);
    main().setZoom({1, 4});  // the field in the middle, grey space all round
    const int b = state().PieceBoxSize(), s = state().SegmentSize;
    // Pieces 1 and 2 joined side by side.
    for (int piece : {1, 2}) {
        for (int p = 1; p <= state().StoreCount; ++p)
            if (state().Store[p] == piece)
                std::swap(state().Store[p], state().Store[1]);
        play().RedrawStore();
        takeFromStore();
        click(viewAt(800 + (piece - 1) * s + b / 2, 600 + b / 2));
    }
    ASSERT_EQ(state().FieldCount, 2);
    ASSERT_EQ(+state().Field[1].LinkRight, 2);
    const QPoint corner = viewAt(0, 0), end = viewAt(GameState::kFieldWidth, GameState::kFieldHeight);
    const struct {
        const char* edge;
        QPoint release;  // in the grey space beyond that edge
    } cases[] = {
        {"left", {corner.x() / 2, 450}},        {"right", {(end.x() + 1232) / 2, 450}}, {"top", {600, corner.y() / 2}},
        {"bottom", {600, (end.y() + 893) / 2}}, {"bottom right", {1230, 890}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edge);
        // Press on piece 1, drag, let go in the grey.
        const QPoint grab = viewAt(state().Field[1].X + b / 2, state().Field[1].Y + b / 2);
        ASSERT_EQ(play().HitTestField(fieldAt(grab.x(), grab.y()).x, fieldAt(grab.x(), grab.y()).y), 1);
        Send(main().feldPaintBox(), QEvent::MouseButtonPress, Qt::LeftButton, grab);
        Send(main().feldPaintBox(), QEvent::MouseMove, Qt::LeftButton, c.release);
        Send(main().feldPaintBox(), QEvent::MouseButtonRelease, Qt::LeftButton, c.release);
        ASSERT_EQ(play().CarriedPiece(), 0);
        expectAllOnTheField();
        EXPECT_EQ(state().Field[2].X - state().Field[1].X, s);
        const int left = state().Field[1].X, top = state().Field[1].Y;
        if (c.release.x() < corner.x()) {
            EXPECT_EQ(left, 0);
        }
        if (c.release.x() > end.x()) {
            EXPECT_EQ(left + s + b, GameState::kFieldWidth);
        }
        if (c.release.y() < corner.y()) {
            EXPECT_EQ(top, 0);
        }
        if (c.release.y() > end.y()) {
            EXPECT_EQ(top + b, GameState::kFieldHeight);
        }
    }
}

TEST_F(InReachTest, AKeptGameWithAPieceBeyondTheFieldComesBackWithItOnTheFieldAndSaysSoOnce)
{
    const KeptGamePlace place(programFolder() + "../state");
    main().KeepRunningGame(place);
    startGameOf(writeMotif(240, 180));
    takeFromStore();
    click(QPoint(200, 150));
    // As an older version kept it: far beyond the field's right and bottom edge.
    state().Field[1].X = 2455;
    state().Field[1].Y = 1775;
    ASSERT_TRUE(main().close());

    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        ScriptedDialogs told;
        GameWindows next(&told);
        next.main().KeepRunningGame(place);
        next.main().show();
        ASSERT_TRUE(next.main().ResumeKeptGame());
        const GameState& resumed = next.main().state();
        ASSERT_EQ(resumed.FieldCount, 1);
        const int b = resumed.PieceBoxSize();
        EXPECT_EQ(resumed.Field[1].X + b, GameState::kFieldWidth);
        EXPECT_EQ(resumed.Field[1].Y + b, GameState::kFieldHeight);
        if (start == 1) {
            // Told once; the game is kept so, so the next start has nothing to tell.
            ASSERT_EQ(told.messages.size(), 1u);
            testing::ExpectMessage(told.messages[0], {.caption = kHintCaption, .text = kPulledOntoFieldText});
        } else {
            EXPECT_TRUE(told.messages.empty());
        }
        next.main().KeepNow();
        ASSERT_TRUE(next.main().close());
    }
}

}  // namespace
}  // namespace tesselino
