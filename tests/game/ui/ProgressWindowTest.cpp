/*
 * Checks the wait window that reports progress during long work: its text and rounded percentage,
 * its closing on an empty text, and the animation that steps through 20 frames of a picture strip
 * no faster than one frame per 50 milliseconds. The clock is injected as a callback reading the
 * fixture's now, so the tests move time by hand.
 */
#include "WindowTestSupport.h"

#include "game/engine/ui/UnitWarten.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace tesselino {
namespace {

class ProgressWindowTest : public testing::WindowTest {
protected:
    // Declared before window so that the clock already reads 1000 when the window takes its
    // starting time at construction.
    std::uint32_t now = 1000;
    TformWarten window{[this] { return now; }};
};

TEST_F(ProgressWindowTest, ShowsTextAndRoundedBarAndClosesOnAnEmptyText)
{
    // A fraction of 0.2 becomes position 20, so the bar runs from 0 to 100.
    window.ShowProgress("Vorbereitungen...", 0.2);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Bitte warten...");
    EXPECT_EQ(window.progressText(), "Vorbereitungen...");
    EXPECT_EQ(window.progressPosition(), 20);

    // 10 of 25 is 0.4, giving 40.
    window.ShowProgress("Erzeuge Teil 10 von 25", 10.0 / 25);
    EXPECT_EQ(window.progressPosition(), 40);
    window.ShowProgress("Erzeuge Teil 5 von 200", 0.025);  // a half goes to the even neighbour
    EXPECT_EQ(window.progressPosition(), 2);

    // An empty text hides the window whatever the fraction is.
    window.ShowProgress("", 1.0);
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
    // Exactly 50 ms after the last step is not enough; the frame advances only once more than 50
    // ms have passed, as at 51 ms.
    now += 50;
    window.ShowProgress("a", 0.1);
    EXPECT_EQ(window.frame(), 1);
    now += 1;
    window.ShowProgress("a", 0.1);
    EXPECT_EQ(window.frame(), 2);
    // The 51 ms step restarted the interval, so 10 ms more leave the frame at 2.
    now += 10;
    window.ShowProgress("a", 0.1);
    EXPECT_EQ(window.frame(), 2);
    // Closes the window that the earlier calls showed.
    window.ShowProgress("", 0);
}

TEST_F(ProgressWindowTest, AfterFrame20TheAnimationStartsAgainAtFrame1)
{
    // From frame 1, 19 steps reach 20, and the 20th wraps to 1, so frames run from 1 to 20.
    for (int i = 0; i < 19; ++i)
        window.NextFrame();
    EXPECT_EQ(window.frame(), 20);
    window.NextFrame();
    EXPECT_EQ(window.frame(), 1);
}

TEST_F(ProgressWindowTest, ShowsTheCurrentFrameOfTheStrip)
{
    // 20 frames of 80 by 60 pixels side by side, each filled with its own colour; frame f, counted
    // from 1, has the colour of index f - 1.
    QImage strip(1600, 60, QImage::Format_RGB32);
    for (int f = 0; f < 20; ++f) {
        QPainter p(&strip);
        p.fillRect(f * 80, 0, 80, 60, QColor(f * 10, 0, 255 - f * 10));
    }
    window.setAnimationStrip(strip);
    window.NextFrame();
    // Frame 3 is strip index 2, coloured (20, 0, 235), which the search below looks for.
    window.NextFrame();  // frame 3
    window.ShowProgress("Erzeuge Teil 10 von 25", 0.4);
    // The grab happens while the window is shown, before the empty text hides it again.
    const QImage shot = window.grab().toImage();
    window.ShowProgress("", 0);
    // The frame sits 8 pixels into the left panel.
    bool found = false;
    for (int y = 0; y < shot.height() && !found; ++y)
        for (int x = 0; x < 40 && !found; ++x)
            found = shot.pixelColor(x, y) == QColor(20, 0, 235);
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace tesselino
