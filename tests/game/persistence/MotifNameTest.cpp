#include <gtest/gtest.h>

#include <filesystem>

#include "game/engine/CurveTable.h"
#include "game/engine/EdgeCurves.h"
#include "game/engine/GameState.h"
#include "game/engine/NewGameCommand.h"
#include "game/engine/RandomGenerator.h"
#include "game/persistence/LoadGameFromFile.h"
#include "game/persistence/SaveGameToFile.h"
#include "game/persistence/SavedGameFile.h"
#include "platform/LoadPicture.h"
#include "support/ImageMagick.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

using namespace tesselino;
using namespace tesselino::testing;

TEST(MotifPathFitsSavedGame, OnlyPathsWindows1252HoldsExactly)
{
    EXPECT_TRUE(MotifPathFitsSavedGame("/home/jürgen/Bilder/Straße café.jpg"));
    EXPECT_TRUE(MotifPathFitsSavedGame("/bilder/" + std::string(247, 'a')));
    EXPECT_FALSE(MotifPathFitsSavedGame("/bilder/" + std::string(248, 'a')));
    EXPECT_FALSE(MotifPathFitsSavedGame("/home/anna/Фото_東京.png"));
    EXPECT_FALSE(MotifPathFitsSavedGame("/home/anna/\xFF\xFE.png"));  // no valid UTF-8
}

// A big photo is cut at 1600 x 1200. Its game loads back with the very same
// pixels: from the file itself when the saved game can name it, else from
// the motif embedded in the saved game, even after the photo moved away.
TEST(MotifName, ABigPhotosGameLoadsBackExactlyWhateverItsName)
{
    if (!Convert({"-version"}))
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    for (const char* name : {"foto.png", "Фото_東京.png"}) {
        SCOPED_TRACE(name);
        TempFolder dir;
        const std::string photo = dir / name;
        ASSERT_TRUE(Convert({"-size", "2400x1800", "-seed", "4", "plasma:fractal", photo}));
        auto motif = LoadPicture(photo);
        ASSERT_TRUE(motif.has_value()) << motif.error().message;

        GameState game;
        InstallBuiltInCurves(game.Curves);
        NewGameChoice choice;
        choice.Settings = {photo, 100, 2, 3};
        choice.Motif = motif->picture;
        RandomGenerator random(3);
        ScriptedDialogs quiet;
        StartNewGame(game, choice, random, quiet);
        ASSERT_EQ(game.PieceCount, 16 * 12);

        const std::string saved = dir / "spiel.ppl";
        ASSERT_TRUE(SaveGameToFile(game, {}, saved));  // the player did not ask for the motif
        const bool embedded = !MotifPathFitsSavedGame(photo);
        EXPECT_EQ(+ReadSavedGameHeader(saved)->MotifIncluded, embedded ? 1 : 0);
        if (embedded)
            std::filesystem::rename(photo, dir / "woanders.png");

        GameState loaded;
        loaded.Curves = game.Curves;
        ScriptedDialogs dialogs;
        ASSERT_EQ(LoadGameFromFile(loaded, dialogs, saved).Outcome, LoadOutcome::Loaded);
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(loaded.MotifPicture, game.MotifPicture);
        EXPECT_EQ(loaded.PieceSheet, game.PieceSheet);
    }
}
