// A tiny saved game kept as a file: what generation and saving produce today
// must match it byte for byte, and loading it must give it back unchanged.
// When a change of the layout is meant, the test leaves the new bytes in
// the build's bin folder and names the file; review them and replace the fixture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/engine/EdgeCurves.h"
#include "game/engine/GameState.h"
#include "game/engine/NewGameCommand.h"
#include "game/engine/RandomGenerator.h"
#include "game/persistence/LoadGameFromFile.h"
#include "game/persistence/SaveGameToFile.h"
#include "support/FileContents.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

using namespace tesselino;
using namespace tesselino::testing;

namespace {

const std::string kFixture = std::string(TESSELINO_SOURCE_DIR) + "/tests/fixtures/tiny-game.ppl";

GameState::TickSource StoppedClock()
{
    return [] { return std::uint32_t{0}; };
}

// 2 x 2 pieces of 10 pixels from a 23 x 21 gradient (cut to 20 x 20), one
// piece laid on the field.
void MakeTinyGame(GameState& game)
{
    InstallBuiltInCurves(game.Curves);
    NewGameChoice choice;
    choice.Settings = {"/nicht/da/motiv.bmp", 10, 2, 3};
    choice.Motif = Picture(23, 21, 24);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 23; ++x)
            choice.Motif.setPixel(x, y, static_cast<std::uint32_t>(x * 11 << 16 | y * 12 << 8 | 0x40));
    RandomGenerator random(7);
    ScriptedDialogs quiet;
    StartNewGame(game, choice, random, quiet);
    game.AddFieldRecord(game.TakeFromStore(1), 30, 40);
}

SaveOptions TinyOptions()
{
    SaveOptions options;
    options.PlayerName = "Jörg";
    options.Comment = "Klein";
    options.CommentIncluded = true;
    options.MotifIncluded = true;
    return options;
}

}  // namespace

TEST(GoldenSavedGame, GeneratingAndSavingGivesTheFixture)
{
    TempFolder dir;
    GameState game(StoppedClock());
    MakeTinyGame(game);
    const std::string saved = dir / "tiny-game.ppl";
    ASSERT_TRUE(SaveGameToFile(game, TinyOptions(), saved));
    if (ReadAll(saved) != ReadAll(kFixture)) {
        const std::string kept = std::string(TESSELINO_BIN_DIR) + "/tiny-game.actual.ppl";
        std::filesystem::copy_file(saved, kept, std::filesystem::copy_options::overwrite_existing);
        ADD_FAILURE() << "the saved bytes differ from " << kFixture << "; today's file is " << kept;
    }
}

TEST(GoldenSavedGame, LoadingTheFixtureAndSavingGivesItBack)
{
    TempFolder dir;
    GameState game(StoppedClock());
    ScriptedDialogs dialogs;
    const LoadGameResult loaded = LoadGameFromFile(game, dialogs, kFixture);
    ASSERT_EQ(loaded.Outcome, LoadOutcome::Loaded) << loaded.Reason;
    EXPECT_EQ(game.PieceCount, 4);
    EXPECT_EQ(game.FieldCount, 1);
    EXPECT_EQ(game.StoreCount, 3);
    const std::string saved = dir / "again.ppl";
    ASSERT_TRUE(SaveGameToFile(game, TinyOptions(), saved));
    EXPECT_EQ(ReadAll(saved), ReadAll(kFixture));
}
