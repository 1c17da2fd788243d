/*
 * Drives the options dialog through scripted interactions: each test queues an action with
 * WhenShown that checks and changes the dialog's controls and then presses a button, after which
 * the modal dialog runs, either directly through Execute on a GameOptions value or from the main
 * window through Optionen1Click. The fixture writes two striped bitmaps into the program folder,
 * points the background at the first, and replaces the colour chooser with a scripted one that
 * logs each starting colour. Results are read back from the options value, the main window, the
 * stored setting and the messages the scripted dialogs collected.
 */
#include "ScriptedWindows.h"
#include "game/persistence/SmallRunningGame.h"
#include "game/windows/main/WindowTestSupport.h"
#include "support/ScriptedDialogs.h"

#include "game/GameWindows.h"
#include "game/engine/NewGameCommand.h"
#include "game/persistence/NewGameSettingsStore.h"
#include "game/persistence/Settings.h"
#include "game/windows/persistence/UnitOptionen.h"
#include "game/windows/play/UnitMain.h"
#include "platform/BitmapFile.h"
#include "support/ExpectMessage.h"
#include "widgets/TMVButton.h"
#include "widgets/TSiebenSeg.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

namespace tesselino {
namespace {

using testing::ScriptedDialogs;
using testing::WhenShown;

class OptionsWindowTest : public testing::WindowTest {
protected:
    OptionsWindowTest()
    {
        // Both motifs are 24-bit striped pictures: grund.bmp, at 200 x 100, becomes the background
        // below, and neu.bmp, at 50 x 100, is what the scripted file dialog hands back in the test
        // that changes the background.
        EXPECT_TRUE(WriteBitmapFile(programFolder() + "grund.bmp", testing::StripedMotif(200, 100), 24));
        EXPECT_TRUE(WriteBitmapFile(programFolder() + "neu.bmp", testing::StripedMotif(50, 100), 24));
        main().setBackgroundPath(programFolder() + "grund.bmp");
        // Each call records the colour the chooser starts from, then answers with the oldest
        // queued colour and removes it; when nothing is queued it returns no colour.
        dialog().setColourChooser([this](const QColor& start, QWidget*) -> std::optional<QColor> {
            shownColours.push_back(start);
            if (colourAnswers.empty())
                return std::nullopt;
            QColor c = colourAnswers.front();
            colourAnswers.erase(colourAnswers.begin());
            return c;
        });
    }

    TformMain& main() { return windows.main(); }
    // Looks the dialog up among the main window's children and dereferences it, so the main window
    // must already have created it.
    TformOptionen& dialog() { return *main().findChild<TformOptionen*>(); }

    // Declared before windows so that it is constructed first: members initialise in declaration
    // order, and windows is given a pointer to it.
    ScriptedDialogs dialogs;
    GameWindows windows{&dialogs};
    std::vector<QColor> colourAnswers;
    std::vector<QColor> shownColours;
};

TEST_F(OptionsWindowTest, OkWithoutChangesKeepsEverything)
{
    // Uses 0 when there is no store tile, so the final comparison also holds when the tile stays
    // empty.
    const std::uint32_t tileBefore = main().state().StoreTile.empty() ? 0 : main().state().StoreTile.pixel(0, 0);
    OptionsChange change;
    // Grid colours are Windows colour values, so 0x0000FF appears as red; the upper-case help
    // format checks that Execute writes it back lower-cased.
    GameOptions values{main().backgroundPath(), 0x0000FF, 0x00FF00, 30, "CHM"};
    WhenShown(dialog(), [&] {
        EXPECT_TRUE(dialog().RadioButton2->isChecked()) << "anything but hlp is the new format";
        EXPECT_EQ(dialog().TrackBar1->value(), 30);
        EXPECT_EQ(dialog().SiebenSeg1->wert(), 30);
        EXPECT_EQ(dialog().panelColour(1), QColor(255, 0, 0)) << "Windows colour values keep red in the low byte";
        EXPECT_EQ(dialog().panelColour(2), QColor(0, 255, 0));
        dialog().MVButton1->click();
    });
    // Execute returns once the queued action presses MVButton1, and the accepted values are
    // written back into values.
    change = dialog().Execute(values);
    EXPECT_TRUE(change.accepted);
    EXPECT_FALSE(change.storeColours);
    EXPECT_FALSE(change.background);
    EXPECT_EQ(values.helpFormat, "chm");
    EXPECT_EQ(values.gridColour1, 0x0000FFu);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(main().state().StoreTile.empty() ? 0 : main().state().StoreTile.pixel(0, 0), tileBefore);
}

TEST_F(OptionsWindowTest, OkTakesColoursBackgroundSnapToleranceAndHelpFormat)
{
    // The single queued colour answers the one chooser that Panel2 opens, and the scripted file
    // dialog answers Button1 with neu.bmp.
    colourAnswers = {QColor(0, 0, 255)};
    dialogs.chooseFile(programFolder() + "neu.bmp");
    WhenShown(dialog(), [&] {
        EXPECT_FALSE(dialog().backgroundPreview().isNull());
        // The whole picture fits into the preview with a 5-pixel margin, on white.
        EXPECT_EQ((dialog().backgroundPreview().pixel(2, 2) & 0xFFFFFFu), 0xFFFFFFu);
        dialog().PageControl1->setCurrentIndex(1);
        dialog().Panel2->click();
        // After blue is chosen, the preview shows the new colour at x = 0 and the untouched
        // 0xC0C0C0 at x = 10.
        EXPECT_EQ((dialog().patternPreview().pixel(0, 0) & 0xFFFFFFu), 0x0000FFu);
        EXPECT_EQ((dialog().patternPreview().pixel(10, 0) & 0xFFFFFFu), 0xC0C0C0u);
        testing::SaveScreenshot(dialog(), QStringLiteral("options-store-colours"));
        dialog().PageControl1->setCurrentIndex(0);
        dialog().Button1->click();
        EXPECT_EQ(dialog().Edit1->text().toStdString(), programFolder() + "neu.bmp");
        testing::SaveScreenshot(dialog(), QStringLiteral("options-background"));
        dialog().PageControl1->setCurrentIndex(2);
        // The slider keeps to 5..99, so 3 becomes 5 and 150 becomes 99; SiebenSeg1 follows the
        // last value set.
        dialog().TrackBar1->setValue(3);
        EXPECT_EQ(dialog().TrackBar1->value(), 5);
        dialog().TrackBar1->setValue(150);
        EXPECT_EQ(dialog().TrackBar1->value(), 99);
        dialog().TrackBar1->setValue(7);
        EXPECT_EQ(dialog().SiebenSeg1->wert(), 7);
        testing::SaveScreenshot(dialog(), QStringLiteral("options-snapping"));
        dialog().PageControl1->setCurrentIndex(3);
        dialog().RadioButton1->click();
        testing::SaveScreenshot(dialog(), QStringLiteral("options-help"));
        dialog().MVButton1->click();
    });
    // Opened from the main window, the dialog's results land in the main window rather than in a
    // GameOptions value.
    main().Optionen1Click();
    ASSERT_EQ(shownColours.size(), 1u);
    EXPECT_EQ(shownColours[0], QColor(128, 128, 128));
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_EQ(dialogs.fileDialogs[0].request.title, "Bild laden...");
    // The background lies in the program's folder: the search starts in the pictures instead.
    EXPECT_EQ(dialogs.fileDialogs[0].request.initialFolder, homeFolder());

    // Only the second grid colour changed, and the rebuilt store tile shows it at x = 0 next to
    // the first colour at x = 10.
    EXPECT_EQ(main().gridColour1(), 0xC0C0C0u);
    EXPECT_EQ(main().gridColour2(), 0xFF0000u);  // blue as a Windows colour value
    const Picture& tile = main().state().StoreTile;
    ASSERT_FALSE(tile.empty());
    EXPECT_EQ(tile.pixel(0, 0), 0x0000FFu);
    EXPECT_EQ(tile.pixel(10, 0), 0xC0C0C0u);
    EXPECT_EQ(main().backgroundPath(), programFolder() + "neu.bmp");
    // 7 is the last slider value set, and RadioButton1 selected the hlp format.
    EXPECT_EQ(main().snapTolerance(), 7);
    EXPECT_EQ(main().helpFormat, "hlp");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(OptionsWindowTest, CancelTakesNothingAndAMissingBackgroundIsReported)
{
    // A background path that does not exist is reported in exactly one message, even though the
    // dialog is then cancelled.
    main().setBackgroundPath(programFolder() + "fehlt.jpg");
    colourAnswers = {QColor(1, 2, 3)};
    WhenShown(dialog(), [&] {
        dialog().Panel1->click();
        dialog().TrackBar1->setValue(60);
        // MVButton2 discards the colour from Panel1 and the slider value 60, so the main window
        // keeps 0xC0C0C0, snap tolerance 25 and the missing path.
        dialog().MVButton2->click();
    });
    main().Optionen1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    ExpectMessage(
        dialogs.messages[0],
        {.caption = "Hinweis",
         .text = "Das gewählte Hintergrundmotiv wurde nicht gefunden.\nBitte wählen Sie ein anderes Motiv aus!"});
    EXPECT_EQ(main().gridColour1(), 0xC0C0C0u);
    EXPECT_EQ(main().snapTolerance(), 25);
    EXPECT_EQ(main().backgroundPath(), programFolder() + "fehlt.jpg");
}

TEST(OptionsPreview, PicturesFitWithAMarginAndCentred)
{
    // The picture keeps its aspect inside the area minus 5 pixels on each side and is centred: 200
    // x 100 in 105 x 105 becomes 95 wide and 48 high (47.5 rounded), at y = 28, roughly (105 - 48)
    // / 2; a 10 x 10 picture is enlarged to fill 95 x 95.
    EXPECT_EQ(TformOptionen::PreviewTarget(200, 100, 105, 105), QRect(5, 28, 95, 48));
    EXPECT_EQ(TformOptionen::PreviewTarget(100, 200, 105, 105), QRect(28, 5, 48, 95));
    EXPECT_EQ(TformOptionen::PreviewTarget(10, 10, 105, 105), QRect(5, 5, 95, 95));
}

TEST_F(OptionsWindowTest, ShrinkingLargeMotifsIsOnUntilSwitchedOff)
{
    GameOptions values{main().backgroundPath(), 0x0000FF, 0x00FF00, 30, "chm"};
    // The first pass switches shrinking off and the second switches it on, so the second pass
    // finding the box unchecked shows the choice survives between runs of the dialog.
    for (bool shrink : {false, true}) {
        WhenShown(dialog(), [&] {
            EXPECT_EQ(dialog().CheckBox1->isChecked(), !shrink) << "on at first, then as last chosen";
            dialog().PageControl1->setCurrentIndex(4);
            dialog().CheckBox1->setChecked(shrink);
            if (!shrink)
                testing::SaveScreenshot(dialog(), QStringLiteral("options-motifs"));
            dialog().MVButton1->click();
        });
        ASSERT_TRUE(dialog().Execute(values).accepted);
        EXPECT_EQ(ShrinkLargeMotifs(), shrink);
        // The choice is also stored as "1" or "0" under MotiveVerkleinern.
        EXPECT_EQ(ReadSetting("MotiveVerkleinern"), shrink ? "1" : "0");
    }
}

}  // namespace
}  // namespace tesselino
