/*
 * Checks the main window and its sibling windows as a player first meets them: the order and
 * visibility of the created windows, the German menu texts and shortcuts, the field scroll ranges
 * after a resize, and the message boxes that commands and closing produce. Each test builds its
 * own GameWindows over the fixture's ScriptedDialogs, which records every message shown and hands
 * out queued answers in order. Game state is set directly through state() instead of by playing,
 * so each case reaches its dialog at once.
 */
#include "WindowTestSupport.h"

#include "game/play/ui/GameWindows.h"
#include "game/play/ui/PaintBox.h"
#include "game/play/ui/UnitMain.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QMenuBar>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace tesselino {
namespace {

using testing::ScriptedDialogs;

class MainWindowTest : public testing::WindowTest {
protected:
    // Records each message as caption, text, icon and buttons, and answers questions from the
    // queue filled by answer(); a test counts on the recorded messages being in the order they
    // were shown.
    ScriptedDialogs dialogs;
};

TEST_F(MainWindowTest, CreatesItsWindowsInTheStartOrderWithOnlyTheMainWindowShown)
{
    GameWindows windows(testing::ProgramFolder(), &dialogs);
    windows.main().show();
    QStringList captions;
    // Only the main window was shown, so every other created window must still be hidden; the
    // title is streamed so a failure names the window.
    for (QWidget* w : windows.creationOrder()) {
        captions << w->windowTitle();
        EXPECT_EQ(w->isVisible(), w == &windows.main()) << w->windowTitle().toStdString();
    }
    // The expected titles also fix the creation order, starting with the main window itself.
    EXPECT_EQ(captions, (QStringList{"Tesselino", "Bitte warten...", "Kanten-Designer", "Spiel laden...",
                                     "Speicher-Optionen", "Optionen"}));
}

TEST_F(MainWindowTest, MenusCarryTheirGermanCaptionsAccessKeysAndShortcuts)
{
    GameWindows windows(testing::ProgramFolder(), &dialogs);
    TformMain& main = windows.main();
    QStringList menus;
    // The ampersands are the access-key marks of the top-level menus, so the texts are compared
    // with them.
    for (QAction* a : main.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&Datei", "&Ansicht", "E&xtras", "&Hilfe"}));

    struct Item {
        const char* name;
        const char* text;
        QKeySequence shortcut;
    };
    // Actions are found by their object names, spelled as they stand; a default-constructed
    // QKeySequence means the item must have no shortcut.
    const Item items[] = {
        {"NeuesSpiel1", "&Neues Spiel...", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"LaufendesSpielabbrechen1", "Laufendes Spiel a&bbrechen", {}},
        {"Spielstandladen1", "Spielstand laden...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"Spielstandspeichern1", "Spielstand speichern...", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"FertigesPuzzleexportieren1", "Fertiges Puzzle e&xportieren...", {}},
        {"Beenden1", "&Beenden", {}},
        {"Motivfenster1", "Motivfenster einblenden", QKeySequence(Qt::Key_F5)},
        {"AlleEinzelteilezurckinsLAger1", "Alle Einzelteile zurück ins Lager", {}},
        {"PuzzleteilDesigner1", "&Kanten-Designer", {}},
        {"Optionen1", "&Optionen...", {}},
        {"Hilfethemen1", "&Hilfethemen...", QKeySequence(Qt::Key_F1)},
        {"ber1", "Ü&ber...", {}},
    };
    for (const Item& item : items) {
        QAction* a = main.action(QString::fromLatin1(item.name));
        // ASSERT rather than EXPECT, because the next lines would dereference a null action.
        ASSERT_NE(a, nullptr) << item.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(item.text));
        EXPECT_EQ(a->shortcut(), item.shortcut) << item.name;
    }
}

TEST_F(MainWindowTest, LaysOutTheFieldWithScrollRangesThatEndAtTheFieldEdge)
{
    GameWindows windows(testing::ProgramFolder(), &dialogs);
    TformMain& main = windows.main();
    main.show();
    main.resize(800, 600);
    // Lets the resize reach the layout before the scroll bars are read.
    QApplication::processEvents();
    const QWidget* field = main.feldPaintBox();
    // The field is 2000 by 1600 units, so with a field view w pixels wide the largest value is
    // 2000 - w and the last page ends exactly at the field edge; an 800-pixel-wide view, for
    // example, would give a maximum of 1200.
    EXPECT_EQ(main.xscrollTeileX()->maximum(), 2000 - field->width());
    EXPECT_EQ(main.xscrollTeileY()->maximum(), 1600 - field->height());
    // One page step leaves 20 pixels of the previous view in sight.
    EXPECT_EQ(main.xscrollTeileX()->pageStep(), field->width() - 20);
    EXPECT_EQ(main.xscrollTeileY()->width(), 16);
    EXPECT_EQ(main.xscrollTeileX()->height(), 16);
    EXPECT_EQ(main.repositoryScrollbar()->height(), 16);
    EXPECT_GE(main.minimumWidth(), 640);
    EXPECT_GE(main.minimumHeight(), 480);
}

TEST_F(MainWindowTest, AbortWithoutAGameSaysSoAndChangesNothing)
{
    GameWindows windows(testing::ProgramFolder(), &dialogs);
    // The slot is called directly; with no game running it must only inform and leave everything
    // as it was.
    windows.main().LaufendesSpielabbrechen1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Spiel abbrechen");
    EXPECT_EQ(dialogs.messages[0].text, "Zurzeit läuft kein Spiel.");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::Ok);
}

TEST_F(MainWindowTest, ClosingWhileAGameRunsAsksAndStaysOpenOnNo)
{
    GameWindows windows(testing::ProgramFolder(), &dialogs);
    TformMain& main = windows.main();
    main.show();
    main.state().Running = true;
    // Answers are used in the order they are queued: the first close gets No, the second Yes.
    dialogs.answer(DialogAnswer::No).answer(DialogAnswer::Yes);

    // close() returns false when the query refuses, and the window stays visible.
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.close());
    // Both close attempts asked, so there are two messages; only the first is inspected because
    // both are the same query.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].caption, "Programm beenden");
    EXPECT_EQ(dialogs.messages[0].text, "Es läuft gerade ein Spiel.\nMöchten Sie Tesselino dennoch beenden?");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::YesNo);
}

TEST_F(MainWindowTest, ClosingWithoutAGameAsksNothing)
{
    GameWindows windows(testing::ProgramFolder(), &dialogs);
    windows.main().show();
    EXPECT_TRUE(windows.main().close());
    EXPECT_TRUE(dialogs.messages.empty());
}

// Finished alone does not lift the ban: Running is still true, and the designer is refused with
// the abort caption.
TEST_F(MainWindowTest, TheEdgeDesignerIsRefusedWhileEvenAFinishedGameIsShown)
{
    GameWindows windows(testing::ProgramFolder(), &dialogs);
    windows.main().state().Running = true;
    windows.main().state().Finished = true;
    windows.main().PuzzleteilDesigner1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Spiel abbrechen");
    EXPECT_EQ(dialogs.messages[0].text,
              "Der Kantendesigner kann nicht während eines laufenden Spiels aufgerufen werden.\n"
              "Sie können ein laufendes Spiel durch einen Klick auf den Menüpunkt \"Datei\" -> "
              "\"Laufendes Spiel abbrechen\" beenden.");
}

// With no game running, each of these four commands shows only an informational notice; the
// designer command gives this notice here, unlike the refusal it gives while a game runs.
TEST_F(MainWindowTest, CommandsOfLaterWindowsSayTheyAreNotAvailable)
{
    GameWindows windows(testing::ProgramFolder(), &dialogs);
    TformMain& main = windows.main();
    main.Spielstandladen1Click();
    main.Spielstandspeichern1Click();
    main.Optionen1Click();
    main.PuzzleteilDesigner1Click();
    ASSERT_EQ(dialogs.messages.size(), 4u);
    for (const auto& m : dialogs.messages) {
        // Matching a fragment of the text keeps the check independent of each command's full
        // wording.
        EXPECT_NE(m.text.find("noch nicht verfügbar"), std::string::npos) << m.text;
        EXPECT_EQ(m.icon, MessageIcon::Information);
    }
}

}  // namespace
}  // namespace tesselino
