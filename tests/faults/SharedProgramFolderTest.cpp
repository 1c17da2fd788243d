// A copy of the game in a folder the player may not write (installed by
// root with setup): the shipped shapes file stays as it is, edited curves
// go to the player's own copy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "faults/FaultProcess.h"
#include "game/engine/EdgeCurves.h"
#include "game/engine/ShapesFile.h"
#include "game/engine/ShapesFilePlace.h"
#include "platform/ProgramFolder.h"
#include "support/FileContents.h"
#include "support/TempFolder.h"

namespace tesselino {
namespace {

namespace fs = std::filesystem;

// Locks a program folder that holds the built-in curves against writing, then writes edited curves
// as an ordinary user and expects them in the data home copy, while the shipped file keeps its
// bytes.
TEST(SharedProgramFolder, AFolderThePlayerMayNotWriteSendsEditedCurvesToThePlayersCopy)
{
    testing::TempFolder temp;
    const std::string program = temp / "programm";
    const std::string dataHome = temp / "daten";
    fs::create_directories(program);
    fs::create_directories(dataHome);
    CurveTable shipped;
    InstallBuiltInCurves(shipped);
    // The shipped file is written before the permissions below take away the folder's write
    // rights.
    ASSERT_TRUE(WriteShapesFile(shipped, program + "/" + kShapesFileName));
    fs::permissions(program, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Open to everyone so the ordinary user can create the tesselino folder inside it.
    fs::permissions(dataHome, fs::perms::all);
    // Lets other users pass through the temporary folder to reach both folders below it.
    fs::permissions(temp.path(), fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
    const testing::Bytes before = testing::ReadAll(program + "/" + kShapesFileName);

    const testing::FaultRun run = testing::AsOrdinaryUser([&] {
        setenv("TESSELINO_PROGRAM_FOLDER", program.c_str(), 1);
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        if (!ProgramFolderIsShared())
            return std::string("the folder counts as the player's");
        const ShapesFilePlace place = ShapesFilePlace::FromEnvironment();
        CurveTable edited = shipped;
        // Appending a copy of curve 1 makes edited differ from shipped, so reading the shipped
        // file back could not pass the comparison.
        edited.Append(shipped[1]);
        if (auto written = place.Write(edited); !written)
            return "not written: " + written.error().message;
        CurveTable read;
        // readPath must now lead to the player's copy, and the report names that path when the
        // read or the comparison fails.
        if (!ReadShapesFile(read, place.readPath()) || !(read == edited))
            return "the player's copy is not read back: " + place.readPath().string();
        return std::string("ok");
    });
    // A run that could not be made, for example one with no ordinary user to switch to, skips the
    // test with its reason.
    if (!run.ran)
        GTEST_SKIP() << run.report;
    EXPECT_EQ(run.report, "ok");
    EXPECT_EQ(testing::ReadAll(program + "/" + kShapesFileName), before);
    EXPECT_TRUE(fs::exists(dataHome + "/tesselino/" + kShapesFileName));
}

}  // namespace
}  // namespace tesselino
