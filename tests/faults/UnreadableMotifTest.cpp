// A saved game whose motif file can no longer be read as the motif: the
// player is told which motif is missing and may search for it; choosing an
// unusable file again is answered with "Falsches Bild!". Giving up ends the
// game; nothing is read from the broken file, and the saved game stays as it was.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "faults/FaultProcess.h"
#include "game/engine/GameState.h"
#include "game/persistence/LoadGameFromFile.h"
#include "game/persistence/SaveGameToFile.h"
#include "game/persistence/SmallRunningGame.h"
#include "platform/BitmapFile.h"
#include "support/FileContents.h"
#include "support/TempFolder.h"

namespace tesselino {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::ReadAll;
using testing::WriteAll;

enum class Fault { Removed, Folder, CutBitmapWithItsChecksum, NoReadRights };

struct Case {
    const char* name;
    Fault fault;
};

class UnreadableMotifTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        fs::permissions(folder_.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        motif_ = folder_ / "motiv.bmp";
        game_ = folder_ / "spiel.ppl";
        GameState running;
        testing::StartSmallGame(running, motif_);
        const Bytes good = ReadAll(motif_);
        switch (GetParam().fault) {
        case Fault::Removed: fs::remove(motif_); break;
        case Fault::Folder:
            fs::remove(motif_);
            fs::create_directory(motif_);
            break;
        case Fault::CutBitmapWithItsChecksum:
            // The saved checksum is the cut file's own: only the picture is broken.
            WriteAll(motif_, Bytes(good.begin(), good.begin() + 60));
            running.MotifChecksumKnown = false;
            break;
        case Fault::NoReadRights: break;
        }
        ASSERT_TRUE(SaveGameToFile(running, SaveOptions{}, game_));
        if (GetParam().fault == Fault::NoReadRights)
            fs::permissions(motif_, fs::perms::none);
        saved_ = ReadAll(game_);
    }

    // Loads the game with the player's answers; the questions asked and the outcome.
    std::string Load(bool search) const
    {
        testing::ScriptedDialogs dialogs;
        if (search)
            dialogs.answer(DialogAnswer::Yes).chooseFile(motif_).answer(DialogAnswer::No);
        else
            dialogs.answer(DialogAnswer::No);
        GameState game;
        const LoadGameResult result = LoadGameFromFile(game, dialogs, game_);
        std::string out = result.Outcome == LoadOutcome::GameEnded ? "ended" : "not ended";
        for (const auto& m : dialogs.messages)
            out += "|" + m.caption + ": " + m.text;
        return out + (game.Running ? "|running" : "");
    }

    std::string Expected(bool search) const
    {
        std::string out = "ended|Problem: Das Motiv \"" + motif_ +
                          "\" konnte nicht gefunden werden oder wurde verändert!\n\n"
                          "Möchten Sie das Motiv auf der Festplatte suchen?";
        if (search)
            out += "|Falsches Bild!: Das ausgewählte Bild entspricht nicht der ursprünglichen Motivdatei!\n"
                   "Möchten Sie es erneut versuchen?";
        return out;
    }

    testing::TempFolder folder_;
    std::string motif_, game_;
    Bytes saved_;
};

TEST_P(UnreadableMotifTest, PlayerIsToldAndMayGiveUp)
{
    for (bool search : {false, true}) {
        std::string outcome;
        if (GetParam().fault == Fault::NoReadRights) {
            const testing::FaultRun run = testing::AsOrdinaryUser([&] { return Load(search); });
            if (!run.ran)
                GTEST_SKIP() << run.report;
            outcome = run.report;
        } else {
            outcome = Load(search);
        }
        EXPECT_EQ(outcome, Expected(search)) << (search ? "searching" : "giving up");
        EXPECT_EQ(ReadAll(game_), saved_);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFault, UnreadableMotifTest,
                         ::testing::Values(Case{"Removed", Fault::Removed}, Case{"Folder", Fault::Folder},
                                           Case{"CutBitmapWithItsChecksum", Fault::CutBitmapWithItsChecksum},
                                           Case{"NoReadRights", Fault::NoReadRights}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tesselino
