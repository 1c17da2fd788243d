// The main window on a display of scale 2 (the offscreen platform): the
// field and the store are drawn at device pixels, one to one where the
// zoom halves the field, smoothly enlarged where a field pixel covers
// more than one device pixel; clicks and drags stay in view pixels.
//
// The offscreen platform has no scale of its own; Qt applies
// QT_SCALE_FACTOR, read once when the application starts, to every screen.
// So this program sets it before its first test makes the application,
// and has a folder of its own: the other window tests run at scale 1.
#include "game/windows/main/PlayWindowSupport.h"

#include "game/play/FieldViewScaler.h"
#include "game/play/PlaySurface.h"

#include <cstdlib>

namespace tesselino {
namespace {

const bool kScaleTwo = [] { return ::setenv("QT_SCALE_FACTOR", "2", 1) == 0; }();

class ScaledDisplayTest : public PlayTest {
protected:
    // The field view as the screen shows it, in device pixels.
    QImage shownField()
    {
        QApplication::processEvents();
        const QImage shown = main().feldPaintBox()->grab().toImage();
        EXPECT_EQ(shown.size(), main().feldPaintBox()->size() * 2);
        return shown;
    }

    void press(QWidget* box, QPoint at) { Send(box, QEvent::MouseButtonPress, Qt::LeftButton, at); }
    void release(QWidget* box, QPoint at) { Send(box, QEvent::MouseButtonRelease, Qt::LeftButton, at); }
    void move(QWidget* box, QPoint at) { Send(box, QEvent::MouseMove, Qt::NoButton, at); }
};

TEST_F(ScaledDisplayTest, AtHalfZoomTheViewShowsFieldPixelsOneToOne)
{
    ASSERT_TRUE(kScaleTwo);
    startSmallGame();
    EXPECT_EQ(main().feldPaintBox()->devicePixelRatioF(), 2.0);
    EXPECT_EQ(play().DisplayScale(), (Zoom{2, 1}));
    placeNextPiece(300, 200);
    main().setZoom({1, 2});
    scrollTo(100, 50);
    // 50 % on a display of scale 2: every device pixel is a field pixel,
    // with no blur, and grey beyond the field.
    const QImage shown = shownField();
    const Picture& field = state().FieldPicture;
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const int fx = scroll().x + x, fy = scroll().y + y;
            const bool inside = fx < field.width() && fy < field.height();
            const std::uint32_t expected = inside ? field.pixel(fx, fy) : FieldViewScaler::kOutside;
            differing += (shown.pixel(x, y) & 0xFFFFFF) != expected;
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(ScaledDisplayTest, EnlargedPieceEdgesAreSmoothNotBlocks)
{
    startSmallGame();
    placeNextPiece(300, 200);
    const int k = state().FieldCount, b = state().PieceBoxSize();
    const int pieceX = state().Field[k].X, pieceY = state().Field[k].Y;
    // 100 % and 200 %: two and four device pixels a field pixel.
    for (const Zoom zoom : {Zoom{1, 1}, Zoom{2, 1}}) {
        SCOPED_TRACE(zoom.Percent());
        main().setZoom(zoom);
        scrollTo(pieceX - 20, pieceY - 20);
        const QImage shown = shownField();
        const int n = 2 * zoom.Num;
        // Along the piece's middle row, across its box and a little beyond:
        // repeated pixels would make each field pixel n equal device pixels
        // (no step inside one); smoothed, the first two device pixels of a
        // field pixel differ wherever its neighbours do, so the piece's
        // edge and shading fade over several steps.
        const int y = (pieceY + b / 2 - scroll().y) * n + 1;
        int steps = 0;
        for (int fx = pieceX - 4; fx < pieceX + b + 4; ++fx) {
            const int x = (fx - scroll().x) * n;
            steps += shown.pixel(x, y) != shown.pixel(x + 1, y);
        }
        EXPECT_GT(steps, 10);
        testing::SaveScreenshot(main(), QStringLiteral("main_window_scale2_zoom%1").arg(zoom.Percent()));
    }
}

TEST_F(ScaledDisplayTest, StoreClicksAndFieldDragsTakeAndMoveTheRightPiece)
{
    startSmallGame();
    const int b = state().PieceBoxSize();
    QWidget* store = main().teilePaintBox();
    QWidget* field = main().feldPaintBox();
    // The strip is drawn at device pixels too.
    const QImage strip = store->grab().toImage();
    EXPECT_EQ(strip.size(), store->size() * 2);
    // A box's corner lies outside the piece's shape: nothing is taken.
    press(store, QPoint(1, 1));
    release(store, QPoint(1, 1));
    EXPECT_EQ(play().CarriedPiece(), 0);
    for (const Zoom zoom : {Zoom{1, 1}, Zoom{2, 1}}) {
        SCOPED_TRACE(zoom.Percent());
        main().setZoom(zoom);
        scrollTo(0, 0);
        // The second slot's piece, in view pixels.
        const int second = state().Store[2];
        press(store, QPoint(b + b / 2, b / 2));
        release(store, QPoint(b + b / 2, b / 2));
        ASSERT_NE(play().CarriedPiece(), 0);
        const int k = play().CarriedPiece();
        EXPECT_EQ(+state().Field[k].PieceNo, second);
        const QPoint down(200, 150);
        move(field, down);
        press(field, down);
        release(field, down);
        ASSERT_EQ(play().CarriedPiece(), 0);
        const int x = state().Field[k].X, y = state().Field[k].Y;
        // Dragged by (40, 30) view pixels: that many field pixels over the zoom.
        press(field, down);
        move(field, down + QPoint(20, 15));
        move(field, down + QPoint(40, 30));
        release(field, down + QPoint(40, 30));
        ASSERT_EQ(play().CarriedPiece(), 0);
        EXPECT_EQ(+state().Field[k].X, x + zoom.ToField(40));
        EXPECT_EQ(+state().Field[k].Y, y + zoom.ToField(30));
    }
}

}  // namespace
}  // namespace tesselino
