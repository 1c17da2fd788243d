#include "WindowTestSupport.h"

#include "game/windows/engine/UnitWarten.h"
#include "testkit/ui/PaintCounter.h"

#include <QEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace tesselino {
namespace {

class ProgressWindowTest : public testing::WindowTest {
protected:
    std::uint32_t now = 1000;
    TformWarten window{[this] { return now; }};
};

TEST_F(ProgressWindowTest, ShowsTextAndRoundedBarAndClosesOnAnEmptyText)
{
    window.ShowProgress("Vorbereitungen...", 0.2);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Bitte warten...");
    EXPECT_EQ(window.progressText(), "Vorbereitungen...");
    EXPECT_EQ(window.progressPosition(), 20);

    window.ShowProgress("Erzeuge Teil 10 von 25", 10.0 / 25);
    EXPECT_EQ(window.progressPosition(), 40);
    window.ShowProgress("Erzeuge Teil 5 von 200", 0.025);  // a half goes to the even neighbour
    EXPECT_EQ(window.progressPosition(), 2);

    window.ShowProgress("", 1.0);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ProgressWindowTest, RepaintsTheFirstStateThenAtMostEvery16MillisecondsAndTheLastBeforeClosing)
{
    testing::PaintCounter counter;
    window.installEventFilter(&counter);
    struct Report {
        int after;  // milliseconds since the previous report
        const char* text;
        double fraction;
        bool painted;
    };
    const Report reports[] = {
        {0, "Vorbereitungen...", 0.2, true},  // the first state shows at once
        {1, "Vorbereitungen...", 0.5, false},
        {5, "Vorbereitungen...", 0.7, false},
        {10, "Erzeuge Teil 10 von 30", 1.0 / 3, true},  // 16 ms after the last paint
        {15, "Erzeuge Teil 20 von 30", 2.0 / 3, false},
        {1, "Erzeuge Teil 30 von 30", 1.0, true},
        {3, "", 0, false},  // nothing left to paint: closes at once
    };
    for (const Report& r : reports) {
        now += r.after;
        const int before = counter.paints;
        window.ShowProgress(r.text, r.fraction);
        EXPECT_EQ(counter.paints > before, r.painted) << r.text << " after " << r.after << " ms";
        // A report that is not painted yet still holds its values.
        EXPECT_EQ(window.progressText(), r.text);
        EXPECT_EQ(window.progressPosition(), std::lround(r.fraction * 100));
    }
    EXPECT_FALSE(window.isVisible());

    // Closing paints the last state when it was not painted yet.
    window.ShowProgress("Erzeuge Teil 10 von 20", 0.5);
    now += 2;
    window.ShowProgress("Erzeuge Teil 20 von 20", 1.0);
    EXPECT_TRUE(window.paintPending());
    const int before = counter.paints;
    window.ShowProgress("", 0);
    EXPECT_GT(counter.paints, before);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ProgressWindowTest, AnEmptyTextClosesAWindowThatWasNeverShown)
{
    window.ShowProgress("", 0);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ProgressWindowTest, TheAnimationAdvancesAtMostOnceIn50Milliseconds)
{
    EXPECT_EQ(window.frame(), 1);
    window.ShowProgress("a", 0.1);
    EXPECT_EQ(window.frame(), 1);  // no time has passed since creation
    now += 50;
    window.ShowProgress("a", 0.1);
    EXPECT_EQ(window.frame(), 1);
    now += 1;
    window.ShowProgress("a", 0.1);
    EXPECT_EQ(window.frame(), 2);
    now += 10;
    window.ShowProgress("a", 0.1);
    EXPECT_EQ(window.frame(), 2);
    window.ShowProgress("", 0);
}

TEST_F(ProgressWindowTest, AfterFrame20TheAnimationStartsAgainAtFrame1)
{
    for (int i = 0; i < 19; ++i)
        window.NextFrame();
    EXPECT_EQ(window.frame(), 20);
    window.NextFrame();
    EXPECT_EQ(window.frame(), 1);
}

QImage ColouredStrip()
{
    QImage strip(1600, 60, QImage::Format_RGB32);
    for (int f = 0; f < 20; ++f) {
        QPainter p(&strip);
        p.fillRect(f * 80, 0, 80, 60, QColor(f * 10, 0, 255 - f * 10));
    }
    return strip;
}

// The frame sits 8 pixels into the left panel.
bool ShowsColour(const QImage& shot, QColor colour)
{
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < 40; ++x)
            if (shot.pixelColor(x, y) == colour)
                return true;
    return false;
}

// A strip drawn for scale 2 (twice the pixels) shows the same frame.
TEST_F(ProgressWindowTest, ShowsTheCurrentFrameOfTheStrip)
{
    QImage large = ColouredStrip().scaled(3200, 120);
    large.setDevicePixelRatio(2);
    for (const QImage& strip : {ColouredStrip(), large}) {
        SCOPED_TRACE(strip.devicePixelRatio());
        window.setAnimationStrip(strip);
        while (window.frame() != 3)
            window.NextFrame();
        window.ShowProgress("Erzeuge Teil 10 von 25", 0.4);
        const QImage shot = window.grab().toImage();
        window.ShowProgress("", 0);
        EXPECT_TRUE(ShowsColour(shot, QColor(20, 0, 235)));
        EXPECT_FALSE(ShowsColour(shot, QColor(10, 0, 245)));
    }
}

// The program hands over where the strip comes from; it is read once, when
// the window first shows, and its frames show from then on.
TEST_F(ProgressWindowTest, AStripFromASourceIsReadOnceWhenTheWindowFirstShows)
{
    int reads = 0;
    window.setAnimationStripSource([&reads] {
        ++reads;
        return ColouredStrip();
    });
    window.NextFrame();  // frame 2
    EXPECT_EQ(reads, 0);
    window.ShowProgress("Vorbereitungen...", 0.2);
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(ShowsColour(window.grab().toImage(), QColor(10, 0, 245)));
    window.ShowProgress("", 0);
    window.ShowProgress("Vorbereitungen...", 0.5);
    window.ShowProgress("", 0);
    EXPECT_EQ(reads, 1);
}

}  // namespace
}  // namespace tesselino
