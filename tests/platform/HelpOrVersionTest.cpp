/*
 * Checks AnswerHelpOrVersion over argument lists: an answer comes when -h, --help or --version
 * appears before "--", and when help and version both appear the earlier one decides what is
 * printed. An answer is an exit code of 0 plus the usage text or a line built from the program
 * name and version; when there is no answer, nothing is printed.
 */
#include "platform/HelpOrVersion.h"

#include <gtest/gtest.h>

#include <sstream>

using tesselino::AnswerHelpOrVersion;

TEST(HelpOrVersion, AnswersWhereverAskedBeforeTheFileNames)
{
    struct Case {
        // The arguments to check, whether an answer is expected, and the exact output expected.
        std::vector<std::string> args;
        bool answered;
        std::string printed;
    };
    const Case cases[] = {
        {{}, false, ""},
        {{"list", "paket.mvp"}, false, ""},
        {{"--help"}, true, "Aufruf: prog\n"},
        {{"list", "-h"}, true, "Aufruf: prog\n"},
        {{"--version", "--help"}, true, "prog (Tesselino) 1.2.3\n"},
        {{"--yes", "--version"}, true, "prog (Tesselino) 1.2.3\n"},
        // After "--" everything is a name, even one that looks like an option.
        {{"--", "--help"}, false, ""},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        // The usage text is printed as given; the version line is made from the name "prog" and
        // "1.2.3".
        const auto answer = AnswerHelpOrVersion(c.args, "prog", "1.2.3", "Aufruf: prog\n", out);
        EXPECT_EQ(answer.has_value(), c.answered) << testing::PrintToString(c.args);
        if (answer) {
            EXPECT_EQ(*answer, 0);
        }
        // Checked in both outcomes, so a case that gives no answer must also print nothing.
        EXPECT_EQ(out.str(), c.printed) << testing::PrintToString(c.args);
    }
}
