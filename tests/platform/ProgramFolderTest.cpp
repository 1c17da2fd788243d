/*
 * Tests how the program's data folder is found. ProgramFolder returns a slash-terminated folder.
 * It takes, in turn, the value from SetProgramFolder, the TESSELINO_PROGRAM_FOLDER environment
 * variable, and the folder of the running executable. LocateProgramFolder chooses between the
 * program's own folder and an installed share folder, and the shared flag follows
 * SetProgramFolder's second argument.
 */
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace tesselino;

TEST(ProgramFolder, IsTheFolderOfTheRunningProgramUnlessOverridden)
{
    ::unsetenv("TESSELINO_PROGRAM_FOLDER");
    // The result is compared with TESSELINO_BIN_DIR through filesystem::equivalent, which matches
    // the same directory whatever its spelling, trailing slash included.
    const std::string real = ProgramFolder();
    ASSERT_FALSE(real.empty());
    EXPECT_EQ(real.back(), '/');
    EXPECT_TRUE(std::filesystem::equivalent(real, TESSELINO_BIN_DIR));

    ::setenv("TESSELINO_PROGRAM_FOLDER", "/opt/tesselino", 1);
    // The environment value gains a trailing slash.
    EXPECT_EQ(ProgramFolder(), "/opt/tesselino/");
    SetProgramFolder("/tmp/daten/");
    EXPECT_EQ(ProgramFolder(), "/tmp/daten/");
    // An empty string clears the setting, so the environment variable counts again.
    SetProgramFolder("");
    EXPECT_EQ(ProgramFolder(), "/opt/tesselino/");
    ::unsetenv("TESSELINO_PROGRAM_FOLDER");
    // With both overrides gone, the executable's folder comes back.
    EXPECT_EQ(ProgramFolder(), real);
}

// A package puts the programs into PREFIX/bin and their data into
// PREFIX/share/tesselino; the build and a setup install keep it beside them.
TEST(ProgramFolder, IsTheDataBesideTheProgramElseTheInstalledDataFolder)
{
    namespace fs = std::filesystem;
    // A tree named after the process id keeps parallel runs apart, and remove_all clears any
    // leftovers first.
    const fs::path root = fs::temp_directory_path() / ("tesselino-folder-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "usr" / "bin");
    fs::create_directories(root / "build" / "bin");
    fs::create_directories(root / "opt" / "Tesselino");
    // build/bin and opt/Tesselino get a puzzleteile.puz beside the program; usr/bin does not.
    std::ofstream(root / "build" / "bin" / "puzzleteile.puz") << "MVPZ";
    std::ofstream(root / "opt" / "Tesselino" / "puzzleteile.puz") << "MVPZ";
    const std::string data = "../share/tesselino";

    // There is no share folder yet, so the program's own folder comes back, marked not installed.
    LocatedProgramFolder found = LocateProgramFolder((root / "usr" / "bin").string(), data);
    EXPECT_EQ(found.folder, (root / "usr" / "bin").string() + "/") << "no installed data yet";
    EXPECT_FALSE(found.installed);

    // Once ../share/tesselino exists next to usr/bin it wins and is marked installed.
    fs::create_directories(root / "usr" / "share" / "tesselino");
    found = LocateProgramFolder((root / "usr" / "bin").string(), data);
    EXPECT_EQ(found.folder, (root / "usr" / "share" / "tesselino").string() + "/");
    EXPECT_TRUE(found.installed);

    // A folder that holds the data file itself is used as given, trailing slash and all.
    for (const char* beside : {"build/bin", "opt/Tesselino"}) {
        found = LocateProgramFolder((root / beside).string() + "/", data);
        EXPECT_EQ(found.folder, (root / beside).string() + "/") << beside;
        EXPECT_FALSE(found.installed) << beside;
    }
    fs::remove_all(root);
}

TEST(ProgramFolder, AnOverriddenFolderIsSharedOnlyWhenSaidSo)
{
    SetProgramFolder("/tmp/daten/");
    EXPECT_FALSE(ProgramFolderIsShared());
    SetProgramFolder("/tmp/daten/", true);
    EXPECT_TRUE(ProgramFolderIsShared());
    // Clearing the override keeps later tests on the default.
    SetProgramFolder("");
}
