// What the screen shows of the field and the store at display scale 1: the
// field picture's own pixels at 100 %, its area average zoomed out, and
// the strip picture as it is (the window tests of a scaled display run in
// a program of their own).
#include "PlayWindowSupport.h"

#include "game/play/FieldViewScaler.h"
#include "game/play/PlaySurface.h"

namespace tesselino {
namespace {

using FieldViewPixelsTest = PlayTest;

TEST_F(FieldViewPixelsTest, AtScaleOneTheScreenShowsTheSurfacesPicturesUnchanged)
{
    startSmallGame();
    placeNextPiece(300, 200);
    ASSERT_EQ(main().feldPaintBox()->devicePixelRatioF(), 1.0);
    for (const Zoom zoom : {Zoom{1, 1}, Zoom{1, 2}}) {
        SCOPED_TRACE(zoom.Percent());
        main().setZoom(zoom);
        main().xscrollTeileX()->setValue(150);
        main().xscrollTeileY()->setValue(120);
        QApplication::processEvents();
        const QImage shown = main().feldPaintBox()->grab().toImage();
        ASSERT_EQ(shown.size(), main().feldPaintBox()->size());
        Picture expected(shown.width(), shown.height(), 32);
        PaintFieldViewReference(state().FieldPicture, zoom, {150, 120}, expected,
                                {0, 0, shown.width(), shown.height()});
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                differing += (shown.pixel(x, y) & 0xFFFFFF) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
    const QImage strip = main().teilePaintBox()->grab().toImage();
    const Picture& picture = state().StoreStripPicture;
    ASSERT_EQ(strip.size(), QSize(picture.width(), picture.height()));
    int differing = 0;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            differing += (strip.pixel(x, y) & 0xFFFFFF) != picture.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace tesselino
