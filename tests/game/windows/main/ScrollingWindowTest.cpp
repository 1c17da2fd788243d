// Scrolling as in every other program, through the real main window: the
// wheel over field and store, Shift and Ctrl with it, fine wheels, keys, a
// left drag on the empty field and the view's edge while carrying.
#include "PlayWindowSupport.h"

#include "game/play/PlaySurface.h"

#include <QAction>
#include <QCursor>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWheelEvent>

namespace tesselino {
namespace {

class ScrollingWindowTest : public PlayTest {
protected:
    // The angle is in eighths of a degree, so 120 is one notch of a plain wheel; pixels is the
    // high-resolution delta of touchpads and stays empty for a plain wheel.
    void wheel(QWidget* box, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QPoint pixels = {})
    {
        const QPointF at(100, 60);
        QWheelEvent event(at, box->mapToGlobal(at), pixels, angle, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &event);
    }

    void key(int code)
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        // The key goes straight to the field box, so the test does not depend on which widget has
        // focus.
        QApplication::sendEvent(main().feldPaintBox(), &press);
    }

    void startAt(int x, int y)
    {
        startGameOf(writeMotif(480, 360));
        scrollTo(x, y);
    }
};

TEST_F(ScrollingWindowTest, TheWheelScrollsTheFieldDownAndWithShiftSideways)
{
    startAt(600, 600);
    PaintBox* field = main().feldPaintBox();
    // Going back with the wheel (negative angle) scrolls down by 60 field pixels a notch; a tilt
    // of -240 is two notches sideways, so 120; when pixels are given they win over the angle, so
    // (-7, -13) moves the view by (7, 13).
    const struct {
        const char* how;
        QPoint angle;
        Qt::KeyboardModifiers modifiers;
        QPoint pixels;
        Point moved;
    } cases[] = {
        {"a notch back", {0, -120}, Qt::NoModifier, {}, {0, 60}},
        {"a notch forward", {0, 120}, Qt::NoModifier, {}, {0, -60}},
        {"with Shift", {0, -120}, Qt::ShiftModifier, {}, {60, 0}},
        {"tilted", {-240, 0}, Qt::NoModifier, {}, {120, 0}},
        {"a touchpad's pixels", {0, -16}, Qt::NoModifier, {-7, -13}, {7, 13}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const Point before = scroll();
        wheel(field, c.angle, c.modifiers, c.pixels);
        EXPECT_EQ(scroll(), (Point{before.x + c.moved.x, before.y + c.moved.y}));
        // The play surface's own scroll position must follow the scroll bars after every turn.
        EXPECT_EQ(main().play().FieldScroll(), scroll());
    }
    // Fine turns scroll in proportion: eight of 15 make a notch.
    const Point before = scroll();
    // 8 × 15 = 120, exactly one notch, so the view moves 60 pixels in total.
    for (int i = 0; i < 8; ++i)
        wheel(field, {0, -15});
    EXPECT_EQ(scroll(), (Point{before.x, before.y + 60}));
    // A plain wheel never changes the zoom.
    EXPECT_EQ(main().play().CurrentZoom(), (Zoom{1, 1}));
}

TEST_F(ScrollingWindowTest, CtrlAndTheWheelZoomAStepANotchHoweverFineTheTurns)
{
    startAt(300, 300);
    PaintBox* field = main().feldPaintBox();
    // Seven turns of 15 add up to 105, short of a notch, so nothing happens; the eighth completes
    // 120 and zooms in one step, from 1/1 to 3/2.
    for (int i = 0; i < 7; ++i)
        wheel(field, {0, 15}, Qt::ControlModifier);
    EXPECT_EQ(main().play().CurrentZoom(), (Zoom{1, 1}));
    wheel(field, {0, 15}, Qt::ControlModifier);
    EXPECT_EQ(main().play().CurrentZoom(), (Zoom{3, 2}));
    // -240 is two notches back: two steps down from 3/2, ending at 3/4.
    wheel(field, {0, -240}, Qt::ControlModifier);
    EXPECT_EQ(main().play().CurrentZoom(), (Zoom{3, 4}));
    EXPECT_EQ(main().statusText(4), "Zoom: 75 %");
}

TEST_F(ScrollingWindowTest, TheWheelOverTheStoreScrollsTheStore)
{
    startAt(0, 0);
    QScrollBar* store = main().repositoryScrollbar();
    ASSERT_GT(store->maximum(), 0);
    // Over the store one notch moves its scroll bar by three single steps; the two half notches
    // forward then bring it back to 0.
    const int notch = 3 * store->singleStep();
    wheel(main().teilePaintBox(), {0, -120});
    EXPECT_EQ(store->value(), notch);
    wheel(main().teilePaintBox(), {0, 60});
    wheel(main().teilePaintBox(), {0, 60});
    EXPECT_EQ(store->value(), 0);
    wheel(main().teilePaintBox(), {-120, 0});  // sideways on a tilting wheel
    EXPECT_EQ(store->value(), notch);
    EXPECT_EQ(scroll(), (Point{0, 0}));  // the field stays
}

TEST_F(ScrollingWindowTest, KeysScrollTheFieldAndPlainPlusMinusAndZeroZoom)
{
    startAt(600, 600);
    // PageDown and PageUp move by the view's span minus an overlap of 20 field pixels, while End
    // goes to both scroll bars' maximum.
    const Point page = main().play().FieldViewSpan();
    const struct {
        int code;
        Point to;
    } cases[] = {
        {Qt::Key_Right, {600 + PlaySurface::kArrowStep, 600}},
        {Qt::Key_Down, {600 + PlaySurface::kArrowStep, 600 + PlaySurface::kArrowStep}},
        {Qt::Key_Left, {600, 600 + PlaySurface::kArrowStep}},
        {Qt::Key_Up, {600, 600}},
        {Qt::Key_PageDown, {600, 600 + page.y - 20}},
        {Qt::Key_PageUp, {600, 600}},
        {Qt::Key_End, {main().xscrollTeileX()->maximum(), main().xscrollTeileY()->maximum()}},
        {Qt::Key_Home, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        key(c.code);
        EXPECT_EQ(scroll(), c.to);
        EXPECT_EQ(main().play().FieldScroll(), c.to);
    }
    // The zoom keys are shortcuts of the menu actions, so the test checks the actions rather than
    // sending the keys to the field.
    const auto has = [this](const char* name, QKeySequence shortcut) {
        return main().action(QString::fromLatin1(name))->shortcuts().contains(shortcut);
    };
    EXPECT_TRUE(has("Vergroessern1", QKeySequence(Qt::Key_Plus)));
    EXPECT_TRUE(has("Verkleinern1", QKeySequence(Qt::Key_Minus)));
    EXPECT_TRUE(has("Originalgroesse1", QKeySequence(Qt::Key_0)));
    EXPECT_TRUE(has("GanzesSpielfeld1", QKeySequence(Qt::Key_F)));
}

TEST_F(ScrollingWindowTest, ALeftDragOnTheEmptyFieldMovesTheView)
{
    startAt(600, 600);
    PaintBox* field = main().feldPaintBox();
    // The pointer moves by (-120, -60) from press to release and the view moves the opposite way:
    // (600 + 120, 600 + 60) = (720, 660).
    Send(field, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(300, 150));
    Send(field, QEvent::MouseMove, Qt::LeftButton, QPoint(200, 100));
    Send(field, QEvent::MouseMove, Qt::LeftButton, QPoint(180, 90));
    Send(field, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(180, 90));
    EXPECT_EQ(scroll(), (Point{720, 660}));
    // A drag that starts on the empty field picks nothing up.
    EXPECT_EQ(main().play().CarriedPiece(), 0);
}

TEST_F(ScrollingWindowTest, APieceCarriedToTheViewsEdgeScrollsTheViewWhileItRestsThere)
{
    startAt(600, 600);
    PaintBox* field = main().feldPaintBox();
    const int b = main().state().PieceBoxSize();
    // Only a press, with no release, so the piece stays carried while the pointer moves to the
    // field.
    Send(main().teilePaintBox(), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(b / 2, b / 2));
    ASSERT_NE(main().play().CarriedPiece(), 0);
    QApplication::processEvents();  // the pointer's move to the field comes first
    // Four pixels from the right edge and at half height, so only sideways scrolling is expected.
    const QPoint nearRight(field->width() - 4, field->height() / 2);
    Send(field, QEvent::MouseMove, Qt::NoButton, nearRight);
    QElapsedTimer waited;
    waited.start();
    // The edge scrolling is driven by a timer, so events are pumped until the view has gone 100
    // pixels further right, giving up after 5 seconds.
    while (scroll().x < 700 && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GE(scroll().x, 700);
    EXPECT_EQ(scroll().y, 600);
    // The piece came along under the pointer.
    const DragSprite& sprite = main().play().Sprite();
    // The sprite's left edge plus its grab offset lies under the pointer in field pixels, that is
    // at the view's scroll plus the pointer's x in the view.
    EXPECT_EQ(sprite.area().left + sprite.grabX(), scroll().x + nearRight.x());
    // Back in the middle it stops.
    Send(field, QEvent::MouseMove, Qt::NoButton, QPoint(field->width() / 2, field->height() / 2));
    // Lets any tick that was already due run out before the resting position is taken, so the
    // following 100 ms must leave the view where it is.
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    const Point rest = scroll();
    waited.restart();
    while (waited.elapsed() < 100)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(scroll(), rest);
}

}  // namespace
}  // namespace tesselino
