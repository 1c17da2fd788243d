/*
 * Tests how loading a game saved without its motif finds that motif again. SetUp saves a small
 * game to g.ppl with default options, so the file keeps only the motif path and checksum. It
 * copies the motif to kopie.bmp, so an identical file exists elsewhere, and starts a different 60
 * x 60 game as the running one. Each test then removes or rewrites the motif and scripts the
 * dialog answers. Declining or cancelling ends the running game, a picture with another checksum
 * may be tried again, and a motif whose grid gives the wrong piece count is refused while the
 * running game goes on.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "SmallRunningGame.h"
#include "game/persistence/LoadGameFromFile.h"
#include "game/persistence/MotifFileChecksum.h"
#include "game/persistence/SaveGameToFile.h"
#include "platform/FileBytes.h"
#include "support/ExpectMessage.h"
#include "support/TempFolder.h"

using namespace tesselino;
using namespace tesselino::testing;

namespace {

class RecoverMotif : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartSmallGame(saved, motifPath);
        ASSERT_TRUE(SaveGameToFile(saved, {}, gamePath));
        // The copy has the motif's exact bytes, so its checksum matches the saved one.
        std::filesystem::copy_file(motifPath, dir / "kopie.bmp");
        // A different game is running when the file is loaded.
        StartSmallGame(running, dir / "anderes.bmp", 60, 60);
    }

    std::string problemText() const
    {
        // The question names the motif path stored in the saved game, not a path the player chose.
        return "Das Motiv \"" + motifPath +
               "\" konnte nicht gefunden werden oder wurde verändert!\n\nMöchten Sie das Motiv auf der Festplatte "
               "suchen?";
    }

    TempFolder dir;
    GameState saved, running;
    ScriptedDialogs dialogs;
    std::string motifPath = dir / "motiv.bmp";
    std::string gamePath = dir / "g.ppl";
};

const char* const kWrongPicture =
    "Das ausgewählte Bild entspricht nicht der ursprünglichen Motivdatei!\nMöchten Sie es erneut versuchen?";

}  // namespace

TEST_F(RecoverMotif, AnUnchangedMotifAtItsPathIsTakenWithoutAsking)
{
    ASSERT_EQ(LoadGameFromFile(running, dialogs, gamePath).Outcome, LoadOutcome::Loaded);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(running.MotifPath, motifPath);
    EXPECT_EQ(running.PieceSheet, saved.PieceSheet);
}

TEST_F(RecoverMotif, NotSearchingEndsTheRunningGame)
{
    std::filesystem::remove(motifPath);
    dialogs.answer(DialogAnswer::No);
    EXPECT_EQ(LoadGameFromFile(running, dialogs, gamePath).Outcome, LoadOutcome::GameEnded);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    ExpectMessage(dialogs.messages[0], {.caption = "Problem",
                                        .text = problemText(),
                                        .icon = MessageIcon::Information,
                                        .buttons = MessageButtons::YesNo});
    EXPECT_FALSE(running.Running);
    EXPECT_EQ(running.FieldCount, 0);
}

TEST_F(RecoverMotif, CancellingThePictureDialogEndsTheRunningGame)
{
    // The rewritten file no longer matches the saved checksum, so the player is asked to search
    // even though the path exists.
    ASSERT_TRUE(WriteBitmapFile(motifPath, StripedMotif(30, 30), 24));  // changed
    dialogs.answer(DialogAnswer::Yes).chooseFile(std::nullopt);
    EXPECT_EQ(LoadGameFromFile(running, dialogs, gamePath).Outcome, LoadOutcome::GameEnded);
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_EQ(dialogs.fileDialogs[0].kind, ShownFileDialog::Kind::Picture);
    EXPECT_EQ(dialogs.fileDialogs[0].request.title, "Bild laden...");
    EXPECT_FALSE(running.Running);
}

TEST_F(RecoverMotif, AWrongPictureMayBeTriedAgainUntilTheRightOneIsFound)
{
    std::filesystem::remove(motifPath);
    // anderes.bmp has another checksum and brings up the wrong-picture question. kopie.bmp carries
    // the original bytes and is accepted.
    dialogs.answer(DialogAnswer::Yes)
        .chooseFile(dir / "anderes.bmp")
        .answer(DialogAnswer::Yes)
        .chooseFile(dir / "kopie.bmp");
    ASSERT_EQ(LoadGameFromFile(running, dialogs, gamePath).Outcome, LoadOutcome::Loaded);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    ExpectMessage(dialogs.messages[1],
                  {.caption = "Falsches Bild!", .text = kWrongPicture, .icon = MessageIcon::Question});
    // The game takes the path of the picture that matched, not the stored one.
    EXPECT_EQ(running.MotifPath, dir / "kopie.bmp");
    EXPECT_EQ(running.PieceSheet, saved.PieceSheet);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(RecoverMotif, GivingUpAfterAWrongPictureEndsTheRunningGame)
{
    std::filesystem::remove(motifPath);
    dialogs.answer(DialogAnswer::Yes).chooseFile(dir / "anderes.bmp").answer(DialogAnswer::No);
    EXPECT_EQ(LoadGameFromFile(running, dialogs, gamePath).Outcome, LoadOutcome::GameEnded);
    EXPECT_FALSE(running.Running);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(RecoverMotif, AMotifWhoseCellsDoNotGiveThePiecesIsRefusedAndTheGameGoesOn)
{
    // The file at the motif path is smaller, and the saved checksum is made to match it.
    ASSERT_TRUE(WriteBitmapFile(motifPath, StripedMotif(60, 60), 24));
    auto bytes = ReadFileBytes(gamePath);
    ASSERT_TRUE(bytes);
    const std::uint32_t checksum = MotifFileChecksum(motifPath);
    // The header holds the motif checksum at offset 407. Writing the new file's checksum there
    // lets the changed motif pass the checksum test, so only the grid check can reject it.
    std::memcpy(bytes->data() + 407, &checksum, 4);
    ASSERT_TRUE(WriteFileAtomically(gamePath, *bytes));

    const Picture sheet = running.PieceSheet;
    const LoadGameResult result = LoadGameFromFile(running, dialogs, gamePath);
    EXPECT_EQ(result.Outcome, LoadOutcome::Refused);
    // With segment size 15, the 60 x 60 motif gives 4 x 4 = 16 cells, while the saved 120 x 90
    // game has 8 x 6 = 48 pieces.
    EXPECT_NE(result.Reason.find("gives 16 pieces, not 48"), std::string::npos) << result.Reason;
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Fehler");
    // The refusal comes before anything is replaced, so the running game keeps its sheet and motif
    // path.
    EXPECT_TRUE(running.Running);
    EXPECT_EQ(running.PieceSheet, sheet);
    EXPECT_EQ(running.MotifPath, dir / "anderes.bmp");
}
