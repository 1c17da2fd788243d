/*
 * Runs ParseGameCommandLine over a table of argument lists and checks the action, file and message
 * it returns for each. The rows show that "--" turns whatever follows into the file name, even
 * "--help", and that "-platform offscreen" ahead of "--version" is passed over. An unknown option,
 * a second file or an empty name is refused with a German message.
 */
#include "game/GameCommandLine.h"

#include <gtest/gtest.h>

namespace tesselino {
namespace {

using Action = GameCommandLine::Action;

TEST(GameCommandLine, OpensOneFileAnswersHelpAndVersionAndRefusesTheRest)
{
    const struct {
        std::vector<std::string> arguments;
        Action action;
        std::string file;
        std::string message;
    } cases[] = {
        {{}, Action::Play, "", ""},
        {{"katze.jpg"}, Action::Play, "katze.jpg", ""},
        {{"--", "-x.ppl"}, Action::Play, "-x.ppl", ""},
        {{"--help"}, Action::PrintHelp, "", ""},
        {{"-platform", "offscreen", "--version"}, Action::PrintVersion, "", ""},
        {{"--", "--help"}, Action::Play, "--help", ""},
        {{"--hilfe"}, Action::Refuse, "", "unbekannte Option \"--hilfe\""},
        {{"a.jpg", "b.jpg"}, Action::Refuse, "", "nur eine Datei auf einmal, nicht auch \"b.jpg\""},
        {{""}, Action::Refuse, "", "ein leerer Dateiname"},
    };
    for (const auto& c : cases) {
        const GameCommandLine parsed = ParseGameCommandLine(c.arguments);
        // Each failure is labelled with the first argument, or "(none)" for the empty list; both
        // "--" rows share the label "--".
        const std::string name = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(parsed.action, c.action) << name;
        EXPECT_EQ(parsed.file, c.file) << name;
        EXPECT_EQ(parsed.message, c.message) << name;
    }
}

}  // namespace
}  // namespace tesselino
