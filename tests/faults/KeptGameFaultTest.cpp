// The kept game under the faults a running program can meet: killed in the
// middle of a write, a full disk, no rights, a file where its folder should
// be. Each row fails one write and checks what the next start finds: the
// game kept before, whole.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>
#include <tuple>

#include "faults/FaultProcess.h"
#include "game/persistence/DamagedKeptGame.h"
#include "game/persistence/KeptGamePlace.h"
#include "game/persistence/KeptGameSnapshot.h"
#include "game/persistence/KeptGameWriter.h"
#include "game/persistence/LoadGameFromFile.h"
#include "game/persistence/SmallRunningGame.h"
#include "game/persistence/ViewState.h"
#include "support/FileContents.h"
#include "support/TempFolder.h"

namespace tesselino {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::ReadAll;

// Two states of one game, A and then B (one more piece on the field), and
// the exact bytes a write of each gives.
struct TwoStates {
    GameState game;
    KeptGameSnapshot a, b;
    Bytes bytesA, bytesB;

    explicit TwoStates(const std::string& motifPath, int width = 120, int height = 90)
    {
        testing::StartSmallGame(game, motifPath, width, height);
        a = KeptGameSnapshot::Take(game, {});
        const int piece = game.TakeFromStore(1);
        game.AddFieldRecord(piece, 900, 900);
        b = KeptGameSnapshot::Take(game, {});
        bytesA = a.Bytes(1000);
        bytesB = b.Bytes(2000);
    }
};

// What the next start makes of the kept file: "A", "B", or why it is neither.
// Without load, only the bytes are compared.
std::string NextStart(const std::string& kept, const TwoStates& states, bool load = true)
{
    const Bytes bytes = ReadAll(kept);
    if (bytes != states.bytesA && bytes != states.bytesB)
        return "neither game (" + std::to_string(bytes.size()) + " bytes)";
    if (!load)
        return bytes == states.bytesA ? "A" : "B";
    GameState resumed;
    testing::ScriptedDialogs quiet;
    if (LoadGameFromFile(resumed, quiet, kept).Outcome != LoadOutcome::Loaded)
        return "not loadable";
    return bytes == states.bytesA ? "A" : "B";
}

TEST(KeptGameFaults, AKillAtAnyPointOfAWriteLeavesTheGameKeptBeforeWhole)
{
    testing::TempFolder temp;
    const KeptGamePlace place(temp / "state");
    ASSERT_TRUE(place.MakeFolder());
    // A bigger game, so that a write takes long enough to be hit in its middle.
    const TwoStates states(temp / "motiv.bmp", 600, 450);
    ASSERT_TRUE(KeptGameWriter::WriteFile(place.gamePath(), states.a, 1000));

    int unfinished = 0;
    for (int run = 0; run < 40; ++run) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            std::ignore = ::write(ready[1], "w", 1);  // the parent fails on a missing byte
            for (int i = 0;; ++i)
                // Killed in the middle of a write; the parent judges what is left.
                std::ignore =
                    KeptGameWriter::WriteFile(place.gamePath(), i % 2 ? states.a : states.b, i % 2 ? 1000 : 2000);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        // Each run is killed at another moment of the writes it makes over and over.
        std::this_thread::sleep_for(std::chrono::microseconds(300 + 173 * run));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string found = NextStart(place.gamePath(), states, false);
        EXPECT_TRUE(found == "A" || found == "B") << "run " << run << ": " << found;
        // The kept game and the view written beside it stay; nothing else may.
        auto leftOver = [&] {
            int count = 0;
            for (const auto& entry : fs::directory_iterator(place.folder()))
                count += entry.path() != place.gamePath() && entry.path() != ViewStatePath(place.gamePath());
            return count;
        };
        unfinished += leftOver();
        // The next start clears what the killed write left.
        RemoveUnfinishedWrites(place);
        EXPECT_EQ(leftOver(), 0);
    }
    // Kills inside a write leave a temporary file; most runs hit one.
    RecordProperty("kills inside a write", unfinished);
    std::cout << unfinished << " of 40 kills landed inside a write\n";
    const std::string found = NextStart(place.gamePath(), states);
    EXPECT_TRUE(found == "A" || found == "B") << found;
}

// One failing write: the previous game stays, the write says why.
struct FaultRow {
    const char* name;
    // Runs the write of B under the fault and reports "<errno> <next start>", or why it cannot.
    std::function<testing::FaultRun(const std::string& stateFolder, const TwoStates& states)> run;
    int expectedError;
};

std::string WriteBAndLook(const std::string& kept, const TwoStates& states)
{
    auto written = KeptGameWriter::WriteFile(kept, states.b, 2000);
    const int error = written ? 0 : written.error().systemError;
    return std::to_string(error) + " " + NextStart(kept, states);
}

TEST(KeptGameFaults, AFailedWriteReportsWhyAndKeepsThePreviousGame)
{
    const FaultRow rows[] = {
        {"full disk",
         [](const std::string& folder, const TwoStates& states) {
             return testing::OnSmallDisk(folder, 512 * 1024, [&] {
                 const std::string kept = folder + "/laufendes-spiel.ppl";
                 if (!KeptGameWriter::WriteFile(kept, states.a, 1000))
                     return std::string("A does not fit");
                 testing::FillDisk(folder, "voll");
                 return WriteBAndLook(kept, states);
             });
         },
         ENOSPC},
        {"no write rights",
         [](const std::string& folder, const TwoStates& states) {
             const std::string kept = folder + "/laufendes-spiel.ppl";
             if (!KeptGameWriter::WriteFile(kept, states.a, 1000))
                 return testing::FaultRun{false, "A cannot be written"};
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
             return testing::AsOrdinaryUser([&] { return WriteBAndLook(kept, states); });
         },
         EACCES},
    };
    for (const FaultRow& row : rows) {
        SCOPED_TRACE(row.name);
        testing::TempFolder temp;
        // Ordinary users must reach the folder.
        fs::permissions(temp.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
        const TwoStates states(temp / "motiv.bmp");
        fs::permissions(temp / "motiv.bmp", fs::perms::others_read, fs::perm_options::add);
        const std::string folder = temp / "state";
        fs::create_directory(folder);
        const testing::FaultRun run = row.run(folder, states);
        if (!run.ran) {
            std::cout << "[  SKIPPED ] " << row.name << ": " << run.report << "\n";
            continue;
        }
        EXPECT_EQ(run.report, std::to_string(row.expectedError) + " A");
    }
}

TEST(KeptGameFaults, AFileWhereTheStateFolderShouldBeIsLeftAlone)
{
    testing::TempFolder temp;
    const std::string notAFolder = temp / "tesselino";
    testing::WriteAll(notAFolder, Bytes{'m', 'e', 'i', 'n', 's'});
    const KeptGamePlace place(notAFolder);
    const TwoStates states(temp / "motiv.bmp");

    auto made = place.MakeFolder();
    ASSERT_FALSE(made);
    EXPECT_EQ(made.error().systemError, ENOTDIR);
    auto written = KeptGameWriter::WriteFile(place.gamePath(), states.a, 1000);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().systemError, ENOTDIR);
    EXPECT_EQ(ReadAll(notAFolder), (Bytes{'m', 'e', 'i', 'n', 's'}));
}

}  // namespace
}  // namespace tesselino
