#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace tesselino;

TEST(ProgramFolder, IsTheFolderOfTheRunningProgramUnlessOverridden)
{
    ::unsetenv("TESSELINO_PROGRAM_FOLDER");
    const std::string real = ProgramFolder();
    ASSERT_FALSE(real.empty());
    EXPECT_EQ(real.back(), '/');
    EXPECT_TRUE(std::filesystem::equivalent(real, TESSELINO_BIN_DIR));

    ::setenv("TESSELINO_PROGRAM_FOLDER", "/opt/tesselino", 1);
    EXPECT_EQ(ProgramFolder(), "/opt/tesselino/");
    SetProgramFolder("/tmp/daten/");
    EXPECT_EQ(ProgramFolder(), "/tmp/daten/");
    SetProgramFolder("");
    EXPECT_EQ(ProgramFolder(), "/opt/tesselino/");
    ::unsetenv("TESSELINO_PROGRAM_FOLDER");
    EXPECT_EQ(ProgramFolder(), real);
}
