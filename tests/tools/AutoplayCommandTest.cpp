// puzzle-tool autoplay: plays a saved game to its end and saves it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "game/engine/EdgeCurves.h"
#include "game/engine/GameState.h"
#include "game/engine/ShapesFile.h"
#include "game/persistence/LoadGameFromFile.h"
#include "platform/BitmapFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

namespace tesselino {
namespace {

// Each test gets a fresh temporary folder holding a shapes file written from the built-in curves
// and a 150 x 100 motif, so puzzle-tool reads only files made here.
class AutoplayCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallBuiltInCurves(curves);
        ASSERT_TRUE(WriteShapesFile(curves, shapes));
        Picture motif(150, 100, 24);
        // x and y go into separate bytes of the colour, so no two pixels of the motif are alike.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 150; ++x)
                motif.setPixel(x, y, static_cast<std::uint32_t>(x | (y << 8) | 0x400000));
        ASSERT_TRUE(WriteBitmapFile(dir / "motiv.bmp", motif, 24));
    }

    // Exit status of puzzle-tool with the arguments (no shell quoting needed:
    // the temporary folder's name has no special characters).
    int Run(const std::string& arguments)
    {
        const std::string command =
            std::string(TESSELINO_BIN_DIR) + "/puzzle-tool " + arguments + " >/dev/null 2>" + dir / "stderr";
        const int raw = std::system(command.c_str());
        // A run that ends by a signal counts as -1, which none of the expectations accepts.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    CurveTable curves;
    testing::TempFolder dir;
    // dir is declared above this member and so is initialised first; both folder paths depend on
    // that order.
    std::string shapes = dir / "puzzleteile.puz";
};

TEST_F(AutoplayCommand, PlaysASavedGameToItsEndAndSavesIt)
{
    // At size 10 the 150 x 100 motif gives 15 x 10 = 150 pieces, the count checked once autoplay
    // is done.
    ASSERT_EQ(Run("new " + dir / "motiv.bmp" + " -o " + dir / "spiel.ppl" + " --size 10 --seed 4 --embed-motif" +
                  " --player Tester --shapes " + shapes),
              0);
    ASSERT_EQ(Run("autoplay " + dir / "spiel.ppl" + " -o " + dir / "fertig.ppl" + " --field " + dir / "feld.bmp" +
                  " --shapes " + shapes),
              0);
    GameState game;
    game.Curves = curves;
    testing::ScriptedDialogs dialogs;
    // Loading the result shows that autoplay wrote a readable game with all 150 pieces on the
    // field and none left in the store.
    ASSERT_EQ(LoadGameFromFile(game, dialogs, dir / "fertig.ppl").Outcome, LoadOutcome::Loaded);
    EXPECT_EQ(game.PieceCount, 150);
    EXPECT_EQ(game.StoreCount, 0);
    EXPECT_EQ(game.FieldCount, 150);
    const auto header = ReadSavedGameHeader(dir / "fertig.ppl");
    ASSERT_TRUE(header);
    EXPECT_EQ(HeaderText(header->PlayerName), "Tester");
    EXPECT_TRUE(header->MotifIncluded);
    const auto field = ReadBitmapFile(dir / "feld.bmp");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->width(), 2000);
    EXPECT_EQ(field->height(), 1600);
}

TEST_F(AutoplayCommand, WrongCallsAndUnusableFilesFail)
{
    // Usage errors exit with 2 even though spiel.ppl is never made in this test, while a missing
    // file or a picture that is not a game exits with 1.
    EXPECT_EQ(Run("autoplay " + dir / "spiel.ppl"), 2);  // no -o
    EXPECT_EQ(Run("autoplay -o " + dir / "x.ppl"), 2);
    EXPECT_EQ(Run("autoplay " + dir / "fehlt.ppl" + " -o " + dir / "x.ppl"), 1);
    EXPECT_EQ(Run("autoplay " + dir / "motiv.bmp" + " -o " + dir / "x.ppl"), 1);
}

}  // namespace
}  // namespace tesselino
