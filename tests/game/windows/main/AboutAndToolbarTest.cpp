/*
 * Tests the about box and the main window's toolbar. The about box is a modal dialog owned by the
 * main window, so each test sends keys or checks contents from a zero-delay timer that fires
 * inside the dialog's own event loop while ber1Click() blocks. The toolbar tests check where the
 * buttons sit from the first show on and that pressing one runs the matching menu command through
 * the same dialogs as the menus.
 */
#include "WindowTestSupport.h"

#include "game/GameWindows.h"
#include "game/windows/play/UnitMain.h"
#include "game/windows/play/UnitUeber.h"
#include "support/ExpectMessage.h"
#include "support/ScriptedDialogs.h"
#include "widgets/TFloat.h"
#include "widgets/THyperLink.h"
#include "widgets/TTexturpanel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

namespace tesselino {
namespace {

using testing::ScriptedDialogs;

class AboutAndToolbarTest : public testing::WindowTest {
protected:
    ScriptedDialogs dialogs;
    // Declared after dialogs because the windows take its address.
    GameWindows windows{&dialogs};
};

TEST_F(AboutAndToolbarTest, TheAboutBoxLinksToTheConfiguredAddressAndClosesWithEnterOrEscape)
{
    auto* about = windows.main().findChild<TformUeber*>("formUeber");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "Über Tesselino...");
    EXPECT_EQ(about->size(), QSize(563, 287));
    EXPECT_EQ(about->link()->url(), TformUeber::homepage());
    EXPECT_EQ(about->link()->text(), TformUeber::homepage());
    EXPECT_FALSE(TformUeber::homepage().isEmpty());

    QStringList opened;
    // Replaces the opening of a browser; returning false reports that none was found, which leads
    // to the error message checked below.
    about->link()->setOpener([&](const QString& address) {
        opened << address;
        return false;  // no browser
    });
    about->link()->click();
    EXPECT_EQ(opened, QStringList{TformUeber::homepage()});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    ExpectMessage(dialogs.messages[0], {.caption = "Fehler!", .text = "Konnte keinen Internet-Browser finden!"});

    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        // ber1Click() blocks while the box is modal, so the key is sent from a timer that fires
        // inside the box's event loop, with press and release as a real key would give.
        QTimer::singleShot(0, [about, key] {
            testing::SaveScreenshot(*about, "about_box");
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(about, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
            QCoreApplication::sendEvent(about, &release);
        });
        // If the key fails to close the box, this timer rejects it after 2000 ms so the test
        // cannot hang; it also fails the test.
        QTimer failSafe;
        failSafe.setSingleShot(true);
        QObject::connect(&failSafe, &QTimer::timeout, about, [about] {
            ADD_FAILURE() << "the key did not close the about box";
            about->reject();
        });
        failSafe.start(2000);
        windows.main().ber1Click();
        // The fail-safe still running means the key closed the box before the 2000 ms were up.
        EXPECT_TRUE(failSafe.isActive()) << key;
        EXPECT_FALSE(about->isVisible());
    }
}

// The box builds its contents when it first shows: opened by the command
// with nothing asked of it before, it is whole while it is up.
TEST_F(AboutAndToolbarTest, TheAboutBoxOpenedFirstByItsCommandShowsItsPicturesTextsAndLink)
{
    auto* about = windows.main().findChild<TformUeber*>("formUeber");
    ASSERT_NE(about, nullptr);
    bool checked = false;
    // Runs while the box is up, so it sees the contents built on first show: the visible link,
    // both pictures with a pixmap loaded, and a visible version label.
    auto checkContents = [&] {
        checked = true;
        auto* link = about->findChild<THyperLink*>("HyperLink1");
        ASSERT_TRUE(link && link->isVisible());
        EXPECT_EQ(link->url(), TformUeber::homepage());
        for (const char* name : {"Image1", "Image2"}) {
            auto* picture = about->findChild<QLabel*>(name);
            ASSERT_TRUE(picture && picture->isVisible()) << name;
            EXPECT_FALSE(picture->pixmap().isNull()) << name;
        }
        bool versionShown = false;
        for (QLabel* label : about->findChildren<QLabel*>())
            versionShown = versionShown || (label->isVisible() && label->text() == "Version 1.02");
        EXPECT_TRUE(versionShown);
        testing::SaveScreenshot(*about, "about_box_first_shown");
    };
    QTimer::singleShot(0, [&] {
        checkContents();
        about->reject();
    });
    windows.main().ber1Click();
    EXPECT_TRUE(checked);
    // Exactly one link after opening means the contents were not built a second time; the second
    // opening below checks the same.
    EXPECT_EQ(about->findChildren<THyperLink*>().size(), 1);  // built once, also when opened again
    QTimer::singleShot(0, about, &QDialog::reject);
    windows.main().ber1Click();
    EXPECT_EQ(about->findChildren<THyperLink*>().size(), 1);
}

TEST_F(AboutAndToolbarTest, HelpAndExitStayAtTheRightEdgeOfTheToolbarFromTheFirstShowOn)
{
    TformMain& main = windows.main();
    // Float2 must end 5 pixels inside the toolbar's right edge, Float5 must touch it on its left,
    // and both must stay to the right of Float6.
    auto expectAligned = [&main](const char* when) {
        TFloat* exit = main.toolbarButton("Float2");
        TFloat* help = main.toolbarButton("Float5");
        EXPECT_EQ(exit->x() + exit->width(), main.toolbar()->width() - 5) << when;
        EXPECT_EQ(help->x() + help->width(), exit->x()) << when;
        EXPECT_GT(help->x(), main.toolbarButton("Float6")->x()) << when;
    };
    // No resize and no event loop run, so the alignment must already hold at show().
    main.show();  // no resize, no event loop: the state a player meets at start
    expectAligned("right after show");
    testing::SaveScreenshot(main, "main_window_at_start");
    for (QSize size : {QSize(640, 480), QSize(900, 600)}) {
        main.resize(size);
        QApplication::processEvents();
        expectAligned("after a resize");
    }
    // The left-hand buttons keep fixed positions whatever the window width.
    EXPECT_EQ(main.toolbarButton("Float1")->x(), 0);
    EXPECT_EQ(main.toolbarButton("Float6")->x(), 360);
    EXPECT_EQ(main.toolbar()->height(), 41);
}

TEST_F(AboutAndToolbarTest, ToolbarButtonsRunTheirMenuCommands)
{
    TformMain& main = windows.main();
    main.show();
    main.state().Running = true;
    // Emitting clicked runs the designer command; with a game running it is refused with the abort
    // caption.
    emit main.toolbarButton("Float7")->clicked();  // Kanten-Designer
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Spiel abbrechen");

    dialogs.answer(DialogAnswer::No);
    // The exit button goes through the close query, and the queued No keeps the window open.
    emit main.toolbarButton("Float2")->clicked();  // Beenden: the close query
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].caption, "Programm beenden");
    EXPECT_TRUE(main.isVisible());
    // With Running cleared, a later close of the window asks no question.
    main.state().Running = false;
}

}  // namespace
}  // namespace tesselino
