/*
 * Tests the main window at start and close: which windows are made and in what order, its size,
 * menus, field and status bar layout, the questions when closing or aborting, the settings and
 * curves read at start and written at close, zoom, and the motif window toggle. Each test makes
 * its own GameWindows with the fixture's ScriptedDialogs, which records every message and hands
 * out the answers queued on it. Settings written with WriteSetting before a GameWindows is made
 * are what its start reads. What a close writes is checked after the windows are destroyed, with
 * ReadSetting or by reading the file.
 */
#include "WindowTestSupport.h"

#include "game/GameWindows.h"
#include "game/play/PlaySurface.h"
#include "game/windows/kit/PaintBox.h"
#include "game/windows/play/EmptyFieldHint.h"
#include "game/windows/play/UnitMain.h"
#include "support/ScriptedDialogs.h"

#include "game/engine/EdgeCurves.h"
#include "game/engine/ShapesFile.h"
#include "game/persistence/Settings.h"
#include "game/play/SurfaceResponse.h"
#include "support/ExpectMessage.h"
#include "support/FileContents.h"

#include <QAction>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace tesselino {
namespace {

using testing::ScriptedDialogs;

class MainWindowTest : public testing::WindowTest {
protected:
    ScriptedDialogs dialogs;
};

TEST_F(MainWindowTest, CreatesItsWindowsInTheStartOrderWithOnlyTheMainWindowShown)
{
    GameWindows windows(&dialogs);
    windows.main().show();
    QStringList captions;
    // creationOrder lists every window in the order it was made, hidden ones too.
    for (QWidget* w : windows.creationOrder()) {
        captions << w->windowTitle();
        EXPECT_EQ(w->isVisible(), w == &windows.main()) << w->windowTitle().toStdString();
    }
    EXPECT_EQ(captions,
              (QStringList{"Tesselino", "Bitte warten...", "Neues Spiel...", "Motiv-Fenster", "Kanten-Designer",
                           "Spiel laden...", "Speicher-Optionen", "Über Tesselino...", "Optionen"}));
}

TEST_F(MainWindowTest, OpensAt653By480CentredOnTheScreen)
{
    GameWindows windows(&dialogs);
    TformMain& main = windows.main();
    main.show();
    EXPECT_EQ(main.size(), QSize(653, 480));
    const QPoint centre = main.screen()->availableGeometry().center();
    const QPoint mine = main.frameGeometry().center();
    // The frame is only known once shown: its width may shift the centre a little.
    EXPECT_LE(std::abs(mine.x() - centre.x()), 4) << mine.x() << " " << centre.x();
    EXPECT_LE(std::abs(mine.y() - centre.y()), 4) << mine.y() << " " << centre.y();
}

TEST_F(MainWindowTest, TheFirstScreenKeepsNewGameAndItsShortcutOnOneLine)
{
    GameWindows windows(&dialogs);
    TformMain& main = windows.main();
    main.show();
    QLabel* hint = main.emptyFieldHint();
    ASSERT_TRUE(hint->isVisible());
    ASSERT_LE(hint->width(), main.width());
    // The label's text laid out at the width its frame and padding leave,
    // and narrower, as other fonts would take more room: wherever the line
    // breaks, the command's name and its shortcut stay together.
    const int room = hint->width() - 2 * 14 - 2;
    // Steps of 7 pixels, down to half the room, try the line breaks that a wider font would give.
    for (int width = room; width >= room / 2; width -= 7) {
        QTextDocument document;
        document.setDefaultFont(hint->font());
        document.setDocumentMargin(0);
        document.setHtml(hint->text());
        document.setTextWidth(width);
        document.size();  // lays the text out
        const QString text = document.toRawText();
        // These are positions in the raw text. The shortcut is 8 characters long, so shortcut + 7
        // is its closing bracket.
        const auto shortcut = text.indexOf(QStringLiteral("(Strg+N)"));
        const auto name = text.indexOf(QStringLiteral("Neues"));
        ASSERT_GE(shortcut, 0);
        ASSERT_GE(name, 0);
        // The block is the one holding the shortcut; the name's position is mapped through the
        // same block.
        const QTextBlock block = document.findBlock(static_cast<int>(shortcut));
        const QTextLayout* layout = block.layout();
        // At least two lines, or the check below proves nothing.
        ASSERT_GT(layout->lineCount(), 1) << "at " << width << " pixels";
        // lineForTextPosition wants a position within the block, so the block's start is taken
        // off.
        const auto lineOf = [&](qsizetype at) {
            return layout->lineForTextPosition(static_cast<int>(at) - block.position()).lineNumber();
        };
        EXPECT_EQ(lineOf(name), lineOf(shortcut + 7)) << "at " << width << " pixels";
    }
}

TEST_F(MainWindowTest, MenusCarryTheirGermanCaptionsAccessKeysAndShortcuts)
{
    GameWindows windows(&dialogs);
    TformMain& main = windows.main();
    QStringList menus;
    // Only the top-level menus sit on the menu bar.
    for (QAction* a : main.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&Datei", "&Ansicht", "E&xtras", "&Hilfe"}));

    struct Item {
        const char* name;
        const char* text;
        QKeySequence shortcut;
    };
    // An empty shortcut means the item must have none.
    const Item items[] = {
        {"NeuesSpiel1", "&Neues Spiel...", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"LaufendesSpielabbrechen1", "Laufendes Spiel a&bbrechen", {}},
        {"Spielstandladen1", "Spielstand laden...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"Spielstandspeichern1", "Spielstand speichern...", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"FertigesPuzzleexportieren1", "Fertiges Puzzle e&xportieren...", {}},
        {"Beenden1", "&Beenden", {}},
        {"Motivfenster1", "Motivfenster einblenden", QKeySequence(Qt::Key_F5)},
        {"Vergroessern1", "Ver&größern", QKeySequence(Qt::CTRL | Qt::Key_Plus)},
        {"Verkleinern1", "Ver&kleinern", QKeySequence(Qt::CTRL | Qt::Key_Minus)},
        {"Originalgroesse1", "&Originalgröße", QKeySequence(Qt::CTRL | Qt::Key_0)},
        {"GanzesSpielfeld1", "&Ganzes Spielfeld zeigen", QKeySequence(Qt::Key_F)},
        {"NurRandteile1", "Nur &Randteile im Lager", {}},
        {"AlleEinzelteilezurckinsLAger1", "Alle Einzelteile zurück ins Lager", {}},
        {"PuzzleteilDesigner1", "&Kanten-Designer", {}},
        {"Optionen1", "&Optionen...", {}},
        {"Hilfethemen1", "&Hilfethemen...", QKeySequence(Qt::Key_F1)},
        {"ber1", "Ü&ber...", {}},
    };
    for (const Item& item : items) {
        QAction* a = main.action(QString::fromLatin1(item.name));
        ASSERT_NE(a, nullptr) << item.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(item.text));
        EXPECT_EQ(a->shortcut(), item.shortcut) << item.name;
    }
}

TEST_F(MainWindowTest, LaysOutTheFieldWithScrollRangesThatEndAtTheFieldEdge)
{
    GameWindows windows(&dialogs);
    TformMain& main = windows.main();
    main.show();
    main.resize(800, 600);
    QApplication::processEvents();
    const QWidget* field = main.feldPaintBox();
    // The field is 2000 x 1600. A maximum of field size minus visible size ends the view at the
    // field's edge; for example, a 700-pixel-wide view gives 1300.
    EXPECT_EQ(main.xscrollTeileX()->maximum(), 2000 - field->width());
    EXPECT_EQ(main.xscrollTeileY()->maximum(), 1600 - field->height());
    // A page step keeps 20 pixels of the last page in sight.
    EXPECT_EQ(main.xscrollTeileX()->pageStep(), field->width() - 20);
    EXPECT_EQ(main.xscrollTeileY()->width(), 16);
    EXPECT_EQ(main.xscrollTeileX()->height(), 16);
    EXPECT_EQ(main.repositoryScrollbar()->height(), 16);
    EXPECT_GE(main.minimumWidth(), 640);
    EXPECT_GE(main.minimumHeight(), 480);
}

TEST_F(MainWindowTest, StatusPanelsAreWideEnoughForTheirTextsAndFramedApart)
{
    GameWindows windows(&dialogs);
    TformMain& main = windows.main();
    main.show();
    GameState& state = main.state();
    state.Running = true;
    state.Finished = true;
    // Counts of 19200 and the largest positive 32-bit time give the longest texts.
    state.StoreCount = 19200;
    state.FieldCount = 19200;
    state.FinalMs = 0x7FFFFFFF;  // 596 hours: longer than any panel was made for
    // The counts, the status response and a timer tick each fill their panels before the layout is
    // measured.
    main.play().UpdateStatusCounts();
    SurfaceResponse status;
    status.statusChanged = true;
    main.apply(status);
    main.Timer1Timer();
    QApplication::processEvents();

    const int designWidths[4] = {100, 100, 150, 100};
    int right = 0;
    for (int i = 0; i < 4; ++i) {
        auto* panel = main.findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(i));
        ASSERT_NE(panel, nullptr);
        ASSERT_FALSE(panel->text().isEmpty()) << i;
        // room is the text width the label leaves after its indent on both sides.
        const int room = panel->contentsRect().width() - 2 * panel->indent();
        EXPECT_LE(QFontMetrics(panel->font()).horizontalAdvance(panel->text()), room) << panel->text().toStdString();
        EXPECT_GE(panel->width(), designWidths[i]) << i;
        EXPECT_EQ(panel->frameShape(), QFrame::Panel) << i;
        EXPECT_EQ(panel->frameShadow(), QFrame::Sunken) << i;
        // right is the previous panel's right edge; starting at 0 checks panel 0 too.
        EXPECT_GE(panel->x(), right) << "panel " << i << " overlaps its left neighbour";
        right = panel->x() + panel->width();
    }
    EXPECT_EQ(main.statusText(0), "19200 Teile im Lager");
    // 2147483647 ms is 596 hours and 1883647 ms more, that is 31 minutes with the seconds dropped.
    EXPECT_EQ(main.statusText(3), "Zeit: 596 Stunden 31 Minuten");
    main.resize(1000, 480);
    QApplication::processEvents();
    testing::SaveScreenshot(*main.statusBar(), "status_bar_19200");
    state.Running = false;
}

TEST_F(MainWindowTest, AbortWithoutAGameSaysSoAndChangesNothing)
{
    GameWindows windows(&dialogs);
    windows.main().LaufendesSpielabbrechen1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    ExpectMessage(dialogs.messages[0], {.caption = "Spiel abbrechen",
                                        .text = "Zurzeit läuft kein Spiel.",
                                        .icon = MessageIcon::Information,
                                        .buttons = MessageButtons::Ok});
}

TEST_F(MainWindowTest, ClosingWhileAGameRunsAsksAndStaysOpenOnNo)
{
    GameWindows windows(&dialogs);
    TformMain& main = windows.main();
    main.show();
    main.state().Running = true;
    // The answers chain: the first close takes No, the second Yes.
    dialogs.answer(DialogAnswer::No).answer(DialogAnswer::Yes);

    // close returns false when the question is answered No.
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.close());
    ASSERT_EQ(dialogs.messages.size(), 2u);
    ExpectMessage(dialogs.messages[0], {.caption = "Programm beenden",
                                        .text = "Es läuft gerade ein Spiel.\nMöchten Sie Tesselino dennoch beenden?",
                                        .icon = MessageIcon::Question,
                                        .buttons = MessageButtons::YesNo});
}

// At the session's end the close that follows asks nothing; a logout that
// another program cancelled leaves the player at the game, whose next close
// asks again.
TEST_F(MainWindowTest, AfterACancelledLogoutClosingAsksAgain)
{
    GameWindows windows(&dialogs);
    TformMain& main = windows.main();
    main.show();
    main.state().Running = true;

    // SessionEnds marks the next close as the end of the session.
    main.SessionEnds();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    // A key press on the field after SessionEnds stands for the player going on, as after a
    // cancelled logout.
    QApplication::sendEvent(main.feldPaintBox(), &key);
    dialogs.answer(DialogAnswer::No);
    EXPECT_FALSE(main.close());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Programm beenden");

    // Marked again with no key press between, the close asks nothing, so the count stays at 1.
    main.SessionEnds();
    EXPECT_TRUE(main.close());
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(MainWindowTest, ClosingWithoutAGameAsksNothing)
{
    GameWindows windows(&dialogs);
    windows.main().show();
    EXPECT_TRUE(windows.main().close());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MainWindowTest, TheEdgeDesignerIsRefusedWhileEvenAFinishedGameIsShown)
{
    GameWindows windows(&dialogs);
    // With Finished also set, the designer must still be refused.
    windows.main().state().Running = true;
    windows.main().state().Finished = true;
    windows.main().PuzzleteilDesigner1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    ExpectMessage(dialogs.messages[0],
                  {.caption = "Spiel abbrechen",
                   .text = "Der Kantendesigner kann nicht während eines laufenden Spiels aufgerufen werden.\n"
                           "Sie können ein laufendes Spiel durch einen Klick auf den Menüpunkt \"Datei\" -> "
                           "\"Laufendes Spiel abbrechen\" beenden."});
}

TEST_F(MainWindowTest, StartsWithTheDefaultsWhenNothingIsStored)
{
    GameWindows windows(&dialogs);
    TformMain& main = windows.main();
    main.show();
    // 0xC0C0C0 and 0x808080 are the defaults of the two grid colours.
    EXPECT_EQ(main.gridColour1(), 0xC0C0C0u);
    EXPECT_EQ(main.gridColour2(), 0x808080u);
    EXPECT_EQ(main.helpFormat, "chm");
    EXPECT_EQ(main.backgroundPath(), programFolder() + "textur1.jpg");
    EXPECT_EQ(main.snapTolerance(), 25);
    // Index 3 in creationOrder is the motif window.
    const QWidget* motif = windows.creationOrder()[3];
    EXPECT_EQ(motif->pos(), QPoint(50, 50));
    EXPECT_EQ(motif->size(), QSize(200, 200));
    EXPECT_FALSE(motif->isVisible());
    EXPECT_EQ(main.state().Curves.CurveCount() > 0, true);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MainWindowTest, ReadsStoredSettingsAndBringsAMotifWindowOffScreenBack)
{
    // The settings are stored as strings before GameWindows is made, which reads them.
    ASSERT_TRUE(WriteSetting("Gitterfarbe1", "255"));
    ASSERT_TRUE(WriteSetting("hilfesystem", "hlp"));
    ASSERT_TRUE(WriteSetting("Rasterung", "40"));
    ASSERT_TRUE(WriteSetting("MotivWindow_left", "5000"));
    ASSERT_TRUE(WriteSetting("MotivWindow_top", "-300"));
    ASSERT_TRUE(WriteSetting("MotivWindow_width", "333"));
    ASSERT_TRUE(WriteSetting("Hintergrundbild", "/tmp/anders.jpg"));
    GameWindows windows(&dialogs);
    TformMain& main = windows.main();
    main.show();
    EXPECT_EQ(main.gridColour1(), 255u);
    EXPECT_EQ(main.gridColour2(), 0x808080u);
    EXPECT_EQ(main.helpFormat, "hlp");
    EXPECT_EQ(main.snapTolerance(), 40);
    EXPECT_EQ(main.backgroundPath(), "/tmp/anders.jpg");
    const QWidget* motif = windows.creationOrder()[3];
    // A left of 5000 lies off the screen and is brought back to 50 pixels short of the screen's
    // right edge; the top of -300 stays.
    EXPECT_EQ(motif->pos(), QPoint(QGuiApplication::primaryScreen()->size().width() - 50, -300));
    // No height was stored, so the default of 200 remains.
    EXPECT_EQ(motif->size(), QSize(333, 200));
}

TEST_F(MainWindowTest, ClosingWritesTheNineSettingsAndLeavesUnchangedCurvesAlone)
{
    {
        GameWindows windows(&dialogs);
        TformMain& main = windows.main();
        main.show();
        main.helpFormat = "hlp";
        main.setSnapTolerance(77);
        main.setGridColours(0xC0C0C0, 0x123456);
        main.setBackgroundPath("/daten/stein.bmp");
        QWidget* motif = windows.creationOrder()[3];
        motif->move(120, 130);
        motif->resize(240, 250);
        // With no shapes file and no curve changed, the close must not write one.
        std::filesystem::remove(programFolder() + "puzzleteile.puz");
        ASSERT_TRUE(main.close());
    }
    EXPECT_EQ(ReadSetting("hilfesystem"), "hlp");
    EXPECT_EQ(ReadSetting("MotivWindow_left"), "120");
    EXPECT_EQ(ReadSetting("MotivWindow_top"), "130");
    EXPECT_EQ(ReadSetting("MotivWindow_width"), "240");
    EXPECT_EQ(ReadSetting("MotivWindow_height"), "250");
    EXPECT_EQ(ReadSetting("Rasterung"), "77");
    EXPECT_EQ(ReadSetting("Hintergrundbild"), "/daten/stein.bmp");
    // Colours are stored in decimal: 12632256 is 0xC0C0C0.
    EXPECT_EQ(ReadSetting("Gitterfarbe1"), "12632256");
    EXPECT_EQ(ReadSetting("Gitterfarbe2"), std::to_string(0x123456));
    EXPECT_FALSE(std::filesystem::exists(programFolder() + "puzzleteile.puz"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MainWindowTest, CtrlWheelAndTheViewCommandsZoomTheFieldAndTheZoomIsRemembered)
{
    {
        GameWindows windows(&dialogs);
        TformMain& main = windows.main();
        main.show();
        main.resize(900, 700);
        QApplication::processEvents();
        PaintBox* field = main.feldPaintBox();
        // w and h are the field's size at 100 %, used for the expected ranges after the zoom
        // changes.
        const int w = field->width(), h = field->height();
        EXPECT_EQ(main.statusText(4), "Zoom: 100 %");
        main.xscrollTeileX()->setValue(300);
        main.xscrollTeileY()->setValue(200);
        // Ctrl and the wheel one notch forward at (100, 80): field point
        // (400, 280) stays under it at 150 %.
        QWheelEvent wheel(QPointF(100, 80), field->mapToGlobal(QPointF(100, 80)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(field, &wheel);
        // One notch forward steps to 3/2. The field point under the cursor is (300 + 100, 200 +
        // 80). At 3/2 the cursor covers 100 * 2 / 3 = 66 and 80 * 2 / 3 = 53 field pixels, so the
        // scroll becomes (334, 227).
        EXPECT_EQ(main.play().CurrentZoom(), (Zoom{3, 2}));
        EXPECT_EQ(main.xscrollTeileX()->value(), 400 - 66);
        EXPECT_EQ(main.xscrollTeileY()->value(), 280 - 53);
        EXPECT_EQ(main.play().FieldScroll(), (Point{400 - 66, 280 - 53}));
        // (w * 2 + 2) / 3 is w * 2 / 3 rounded up, the field width visible at 150 %.
        EXPECT_EQ(main.xscrollTeileX()->maximum(), 2000 - (w * 2 + 2) / 3);
        EXPECT_EQ(main.xscrollTeileX()->pageStep(), (w * 2 + 2) / 3 - 20);
        EXPECT_EQ(main.statusText(4), "Zoom: 150 %");
        // Without Ctrl the wheel leaves the zoom alone.
        QWheelEvent plain(QPointF(100, 80), field->mapToGlobal(QPointF(100, 80)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(field, &plain);
        EXPECT_EQ(main.play().CurrentZoom(), (Zoom{3, 2}));

        main.action("GanzesSpielfeld1")->trigger();
        // GanzesSpielfeld1 picks the zoom that fits 2000 x 1600 into w x h.
        EXPECT_EQ(main.play().CurrentZoom(), ZoomToFit(w, h, 2000, 1600));
        // One position on each axis, which centres the field.
        EXPECT_EQ(main.xscrollTeileX()->value(), main.play().FieldScrollMin().x);
        EXPECT_EQ(main.xscrollTeileX()->maximum(), main.xscrollTeileX()->minimum());
        EXPECT_EQ(main.xscrollTeileY()->value(), main.play().FieldScrollMin().y);
        EXPECT_EQ(main.play().FieldViewRect(), (Rect{0, 0, 2000, 1600}));
        main.action("Originalgroesse1")->trigger();
        // Back to 100 % and one step down gives 75 %.
        main.action("Verkleinern1")->trigger();
        EXPECT_EQ(main.statusText(4), "Zoom: 75 %");
        testing::SaveScreenshot(main, "main-window-zoom-75");
        ASSERT_TRUE(main.close());
    }
    // The zoom is stored in percent, and a new start reads it back as 3/4.
    EXPECT_EQ(ReadSetting("Zoom"), "75");
    GameWindows again(&dialogs);
    EXPECT_EQ(again.main().play().CurrentZoom(), (Zoom{3, 4}));
    EXPECT_EQ(again.main().statusText(4), "Zoom: 75 %");
}

// A shapes file the game could not read whole must not lose its readable
// curves at close, nor be replaced by the built-in pair the game fell back to.
TEST_F(MainWindowTest, ClosingWritesBackOnlyACurveTableThatWasChanged)
{
    // Twenty distinct curves: each has 14 points, and every point of curve c has c as its y.
    CurveTable twenty;
    for (int c = 1; c <= 20; ++c) {
        CurveRecord curve;
        for (int i = 0; i < 14; ++i)
            curve.P[i] = {10 * i, c};
        twenty.Append(curve);
    }
    std::vector<std::uint8_t> cutShort = SerializeShapes(twenty);
    const std::int32_t announced = 32;
    // Overwrites four bytes at offset 16 with 32. The case names call this the count, so the file
    // announces 12 records more than it holds.
    std::memcpy(cutShort.data() + 16, &announced, 4);
    // The first 30 bytes make the half header of the last two cases.
    const std::vector<std::uint8_t> halfHeader(cutShort.begin(), cutShort.begin() + 30);
    // twentyOne and builtInPlusOne are the tables expected after an added curve: the 20 readable
    // records, or the built-in fallback, each with the player's curve appended.
    CurveTable twentyOne = twenty;
    CurveTable builtIn;
    InstallBuiltInCurves(builtIn);
    twentyOne.Append(builtIn[1]);
    CurveTable builtInPlusOne = builtIn;
    builtInPlusOne.Append(twenty[1]);

    const std::string file = programFolder() + "puzzleteile.puz";
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::optional<CurveRecord> playerAdds;
        std::vector<std::uint8_t> expected;
    } cases[] = {
        {"count 32 with 20 records", cutShort, std::nullopt, cutShort},
        {"count 32 with 20 records, one added", cutShort, builtIn[1], SerializeShapes(twentyOne)},
        {"half a header", halfHeader, std::nullopt, halfHeader},
        {"half a header, one added", halfHeader, twenty[1], SerializeShapes(builtInPlusOne)},
    };
    // Each case writes the file, starts, closes and compares; a table left unchanged must leave
    // the file byte for byte.
    for (const auto& c : cases) {
        testing::WriteAll(file, c.bytes);
        {
            GameWindows windows(&dialogs);
            TformMain& main = windows.main();
            main.show();
            // Appending a curve changes the table, so the close must write it.
            if (c.playerAdds)
                main.state().Curves.Append(*c.playerAdds);
            ASSERT_TRUE(main.close()) << c.name;
        }
        EXPECT_EQ(testing::ReadAll(file), c.expected) << c.name;
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MainWindowTest, SettingsOrCurvesThatCannotBeWrittenAtCloseAreReported)
{
    // A shapes "file" that is a folder cannot be replaced; settings under a
    // plain file cannot be stored, whoever runs the test.
    const std::string shapes = programFolder() + "puzzleteile.puz";
    std::filesystem::remove(shapes);
    // A folder at the shapes file's path makes creating that file fail.
    std::filesystem::create_directory(shapes);
    const std::string blocker = programFolder() + "keine-registry";
    testing::WriteAll(blocker, {1});
    {
        GameWindows windows(&dialogs);
        TformMain& main = windows.main();
        main.show();
        main.state().Curves.Append(main.state().Curves[1]);  // changed: must be written
        // The settings are pointed to a path inside a plain file, which cannot become a folder.
        // This is set only after the start has read its settings, so only the writes at close
        // fail.
        setenv("MORVAN_REGISTRY_ROOT", (blocker + "/registry").c_str(), 1);
        EXPECT_TRUE(main.close());
    }
    // Both failures are told, the settings first, and the close still succeeds.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    ExpectMessage(
        dialogs.messages[0],
        {.caption = "Fehler", .text = "Fehler beim Setzen der Daten für 'hilfesystem'", .icon = MessageIcon::Error});
    ExpectMessage(
        dialogs.messages[1],
        {.caption = "Fehler", .text = "Datei " + shapes + " kann nicht erstellt werden", .icon = MessageIcon::Error});
}

TEST_F(MainWindowTest, F5TogglesTheMotifWindowAndItsCloseBoxUnchecksTheMenu)
{
    GameWindows windows(&dialogs);
    TformMain& main = windows.main();
    main.show();
    QAction* toggle = main.action("Motivfenster1");
    QWidget* motif = windows.creationOrder()[3];
    toggle->trigger();
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(motif->isVisible());
    EXPECT_TRUE(motif->windowFlags() & Qt::WindowStaysOnTopHint);
    // The motif window's position is kept across hiding and showing.
    const QPoint where = motif->pos();

    motif->close();  // its own close box
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(motif->isVisible());

    toggle->trigger();
    EXPECT_TRUE(motif->isVisible());
    EXPECT_EQ(motif->pos(), where);
    toggle->trigger();
    EXPECT_FALSE(motif->isVisible());
    EXPECT_FALSE(toggle->isChecked());
}

}  // namespace
}  // namespace tesselino
