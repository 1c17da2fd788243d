// Every installed program answers --help and --version and refuses an
// unknown option, in German, as people expect of a command line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TempFolder.h"

namespace {

struct ProgramRun {
    int status = -1;
    std::string out, err;
};

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

ProgramRun Start(const std::string& program, const std::string& argument)
{
    tesselino::testing::TempFolder dir;
    const std::string out = dir / "out", err = dir / "err";
    // The game's refusal comes after its toolkit started: it gets a platform without a screen.
    const std::string command = "QT_QPA_PLATFORM=offscreen '" + std::string(TESSELINO_BIN_DIR) + "/" + program + "' '" +
                                argument + "' >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
}

TEST(ProgramOptions, HelpAndVersionAnswerAndAnUnknownOptionIsRefusedInGerman)
{
    for (const char* program : {"puzzle", "puzzle-tool", "tesselino-thumbnailer", "setup", "mvpack", "mvuninstall"}) {
        if (!std::filesystem::exists(std::string(TESSELINO_BIN_DIR) + "/" + program))
            continue;  // built without the window programs
        const ProgramRun help = Start(program, "--help");
        EXPECT_EQ(help.status, 0) << program;
        EXPECT_EQ(help.out.rfind("Aufruf", 0), 0u) << program << ": " << help.out;
        const ProgramRun version = Start(program, "--version");
        EXPECT_EQ(version.status, 0) << program;
        EXPECT_EQ(version.out, std::string(program) + " (Tesselino) " + TESSELINO_VERSION + "\n");
        const ProgramRun wrong = Start(program, "--hilfe");
        EXPECT_EQ(wrong.status, 2) << program;
        EXPECT_NE(wrong.err.find("unbekannte Option"), std::string::npos) << program << ": " << wrong.err;
        EXPECT_TRUE(wrong.out.empty()) << program;
    }
}

}  // namespace
