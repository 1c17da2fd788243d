/*
 * Drives ShowHelpTopic through a HelpEnvironment built by the fixture. The environment holds a
 * help-format callback, the built program folder, the scripted dialogs and an opener; the
 * fixture's flags decide whether that opener is present and whether it succeeds, and every address
 * it is handed is recorded in `opened`. Formats "chm", "CHM", nonsense and empty all send the
 * topic's html page beside the program to the opener. "hlp" shows the same page in the program's
 * own HelpWindow instead. A missing or failing opener is reported as a single message dialog.
 */
#include "WindowTestSupport.h"

#include "game/windows/kit/HelpWindow.h"
#include "game/windows/kit/ShowHelpTopic.h"
#include "support/ExpectMessage.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace tesselino {
namespace {

using testing::ScriptedDialogs;

class HelpTest : public testing::WindowTest {
protected:
    // The lambdas capture `this`, so the returned environment is only usable while the fixture
    // lives; the destructor resets it for that reason. The format is captured by value.
    HelpEnvironment environment(std::string format)
    {
        HelpEnvironment env;
        env.helpFormat = [format] { return format; };
        // The trailing slash is needed because the page is expected at folder +
        // "/help/<topic>.html".
        env.programFolder = testing::BuiltProgramFolder().string() + "/";
        env.dialogs = &dialogs;
        // The flags are read at each call, not when the environment is built.
        env.openerAvailable = [this] { return openerThere; };
        env.open = [this](const std::string& address) {
            opened.push_back(address);
            // An empty Result<void> is success; the Fail result drives the error report in
            // AnOpenerThatCannotShowThePageIsReported.
            return openerWorks ? Result<void>() : Result<void>(Fail("no handler"));
        };
        return env;
    }
    ~HelpTest() override { SetHelpEnvironment({}); }

    ScriptedDialogs dialogs;
    std::vector<std::string> opened;
    bool openerThere = true;
    bool openerWorks = true;
};

TEST_F(HelpTest, HtmlHelpOpensTheTopicPageBesideTheProgramInTheBrowser)
{
    for (const char* format : {"chm", "CHM", "Unsinn", ""}) {
        // Cleared on every round so that exactly one address is expected per format.
        opened.clear();
        SetHelpEnvironment(environment(format));
        ShowHelpTopic("neuspiel");
        ASSERT_EQ(opened.size(), 1u) << format;
        EXPECT_EQ(opened[0], testing::BuiltProgramFolder().string() + "/help/neuspiel.html");
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(HelpTest, EveryTopicHasAGermanPageBesideTheProgram)
{
    for (const char* topic : {"hauptue", "neuspiel", "spiele", "optio", "kantened"}) {
        const std::string page = HelpPagePath(testing::BuiltProgramFolder().string() + "/", topic);
        EXPECT_TRUE(std::filesystem::is_regular_file(page)) << page;
    }
}

// When no opener is present, no address is handed over and one OK message with an empty caption is
// shown.
TEST_F(HelpTest, WithoutAnOpenerTheMissingComponentIsReported)
{
    openerThere = false;
    SetHelpEnvironment(environment("chm"));
    ShowHelpTopic("hauptue");
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    ExpectMessage(dialogs.messages[0], {.caption = "",
                                        .text = "Die Komponente, die die Anzeige der Html-Hilfe steuert,\n"
                                                "konnte auf Ihrem System nicht gefunden werden.\n"
                                                "Verwenden Sie stattdessen die konventionelle Windows-Hilfe für "
                                                "dieses Morvan-Software-Programm (*.hlp)",
                                        .buttons = MessageButtons::Ok});
}

TEST_F(HelpTest, AnOpenerThatCannotShowThePageIsReported)
{
    openerWorks = false;
    SetHelpEnvironment(environment("chm"));
    ShowHelpTopic("optio");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Funktion HtmlHelp() konnte nicht gefunden werden.");
}

TEST_F(HelpTest, ClassicHelpShowsTheSamePageInTheProgramsHelpWindow)
{
    SetHelpEnvironment(environment("hlp"));
    ShowHelpTopic("kantened");
    EXPECT_TRUE(opened.empty());
    // The page must not go to the opener here. ClassicHelpWindow gives back one window, and the
    // unknown topic "gibtesnicht" below reuses it to show a not-found text.
    HelpWindow& window = ClassicHelpWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.shownText().contains("Kanten-Designer"));
    EXPECT_EQ(window.shownPath().toStdString(), testing::BuiltProgramFolder().string() + "/help/kantened.html");
    testing::SaveScreenshot(window, "help_window");

    ShowHelpTopic("gibtesnicht");
    EXPECT_TRUE(window.shownText().contains("nicht gefunden"));
    window.close();
}

}  // namespace
}  // namespace tesselino
