/*
 * Tests saving a running game to a .ppl file and loading or resuming it again through the public
 * persistence calls. The SaveLoad fixture gives each test a temporary folder, a TestClock whose
 * now field drives play time, scripted dialogs and a motif path, from which StartSmallGame fills
 * the game. Several tests read or patch raw bytes at fixed offsets. The 459-byte header comes
 * first, then the optional pictures, 28-byte piece records, 57-byte field records, 4-byte store
 * entries, a 52-byte shapes header and 120-byte curves. Every refused load must leave the running
 * game as it was.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "SmallRunningGame.h"
#include "game/persistence/ExportFinishedPuzzle.h"
#include "game/persistence/LoadGameFromFile.h"
#include "game/persistence/MotifFileChecksum.h"
#include "game/persistence/SaveGameToFile.h"
#include "game/persistence/SavedGameFile.h"
#include "platform/FileBytes.h"
#include "support/ExpectMessage.h"
#include "support/PiecesRunOutOfMemory.h"
#include "support/TempFolder.h"

using namespace tesselino;
using namespace tesselino::testing;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& path)
{
    // A failed read counts as a test failure and becomes an empty vector, so later comparisons
    // fail instead of dereferencing an empty result.
    auto bytes = ReadFileBytes(path);
    EXPECT_TRUE(bytes) << path;
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

// The file with its ElapsedMs field zeroed.
std::vector<std::uint8_t> WithoutElapsed(std::vector<std::uint8_t> bytes)
{
    // The size check keeps short or empty files from being written past their end. Bytes 455 to
    // 458 hold ElapsedMs, the last field of the 459-byte header.
    if (bytes.size() >= 459)
        std::memset(bytes.data() + 455, 0, 4);
    return bytes;
}

SaveOptions WithMotif()
{
    SaveOptions options;
    // Only the motif flag is set, and every other option keeps its default.
    options.MotifIncluded = true;
    return options;
}

SaveOptions Commented(const std::string& comment, bool included, bool show)
{
    SaveOptions options;
    options.Comment = comment;
    options.CommentIncluded = included;
    options.ShowCommentOnLoad = show;
    return options;
}

// A plain load shows this one message for every kind of damage, whatever reason the parser gives.
const char* const kIncompatible =
    "Das gespeicherte Spiel ist nicht kompatibel mit dieser Version von Tesselino!\nDaher kann es leider nicht "
    "geladen werden. Verwenden Sie eine ältere oder neuere Version von Tesselino, um das Spiel zu laden.";

class SaveLoad : public ::testing::Test {
protected:
    TempFolder dir;
    TestClock clock;
    // The game reads time from the test clock, so play time advances only when a test adds to
    // clock.now.
    GameState game{clock.source()};
    ScriptedDialogs dialogs;
    std::string motifPath = dir / "motiv.bmp";
};

}  // namespace

TEST_F(SaveLoad, RoundTripsGiveIdenticalFilesApartFromThePlayTime)
{
    struct Case {
        bool preview, motif;
        int width, height;
    };
    // The second case writes both the preview and the motif, so the round trip also covers
    // embedded pictures and a motif size that is not a multiple of the first two.
    for (const Case c : {Case{false, false, 120, 90}, Case{true, true, 125, 95}, Case{true, false, 120, 90}}) {
        GameState original(clock.source());
        StartSmallGame(original, motifPath, c.width, c.height);
        // 61000 ms of play pass before the first save.
        clock.now += 61000;
        // After player name and comment come the flags: comment included, show on load, preview,
        // motif.
        SaveOptions options{"Anna", "Ein Kommentar", true, false, c.preview, c.motif};
        const std::string first = dir / "first.ppl", second = dir / "second.ppl";
        ASSERT_TRUE(SaveGameToFile(original, options, first));

        GameState loaded(clock.source());
        // With the same curves, the loader adds no shapes and shows no curve notice, which would
        // break the empty-messages check.
        loaded.Curves = original.Curves;
        ScriptedDialogs quiet;
        ASSERT_EQ(LoadGameFromFile(loaded, quiet, first).Outcome, LoadOutcome::Loaded);
        EXPECT_TRUE(quiet.messages.empty());
        EXPECT_EQ(loaded.PieceSheet, original.PieceSheet);
        // The loaded game carries on from the 61000 ms stored in the file.
        EXPECT_EQ(loaded.CarriedMs, 61000);
        clock.now += 5000;
        ASSERT_TRUE(SaveGameToFile(loaded, options, second));

        const auto a = Bytes(first), b = Bytes(second);
        // Everything but ElapsedMs matches byte for byte, so the load kept everything the file
        // holds.
        EXPECT_EQ(WithoutElapsed(a), WithoutElapsed(b)) << c.preview << c.motif;
        EXPECT_NE(a, b);  // the clock ran on
        std::int32_t elapsed = 0;
        std::memcpy(&elapsed, b.data() + 455, 4);
        // The 61000 ms carried from the file plus the 5000 ms since the load give 66000.
        EXPECT_EQ(elapsed, 66000);
    }
}

TEST_F(SaveLoad, TheSavedHeaderDescribesTheGame)
{
    StartSmallGame(game, motifPath);
    game.EffectIntensity = 0.29;
    clock.now += 1234;
    const std::string path = dir / "g.ppl";
    // A 40-character name and a 70-character comment; the comment is not included but marked for
    // showing, a preview is written and the motif is not embedded.
    ASSERT_TRUE(SaveGameToFile(game, {std::string(40, 'n'), std::string(70, 'c'), false, true, true, false}, path));
    auto header = ReadSavedGameHeader(path);
    ASSERT_TRUE(header);
    EXPECT_EQ(HeaderText(header->PlayerName), std::string(40, 'n'));  // the dialog keeps names short
    // The comment field keeps only 64 characters, so the 70-character comment is cut.
    EXPECT_EQ(HeaderText(header->Comment), std::string(64, 'c'));
    EXPECT_EQ(+header->CommentIncluded, 0);
    EXPECT_EQ(+header->ShowCommentOnLoad, 1);
    EXPECT_EQ(HeaderText(header->MotifPath), motifPath);
    EXPECT_EQ(+header->MotifChecksum, MotifFileChecksum(motifPath));
    EXPECT_EQ(+header->MotifWidth, 120);
    EXPECT_EQ(+header->MotifHeight, 90);
    EXPECT_EQ(+header->SegmentSize, 15);
    EXPECT_EQ(+header->EffectDepth, 2);
    // 0.29 is stored as the whole percentage 29.
    EXPECT_EQ(+header->EffectIntensityPercent, 29);
    // 120 / 15 = 8 columns and 90 / 15 = 6 rows give 48 pieces; 45 in the store and 3 on the field
    // add up to them.
    EXPECT_EQ(+header->PieceCount, 48);
    EXPECT_EQ(+header->StoreCount, 45);
    EXPECT_EQ(+header->FieldCount, 3);
    // Only the 1234 ms added to the clock have passed.
    EXPECT_EQ(+header->ElapsedMs, 1234);

    const Picture preview = ReadSavedGamePreview(path);
    EXPECT_EQ(preview.width(), 100);
    // 120 x 90 fills 100 x 75 at (0, 12); each pixel shows the motif pixel under its centre.
    EXPECT_EQ(preview.pixel(50, 50), game.MotifPicture.pixel(60, 46));
    // Row 11 lies above the band that starts at row 12, so it keeps the white background.
    EXPECT_EQ(preview.pixel(50, 11), 0xFFFFFFu);

    GameState loaded;
    ASSERT_EQ(LoadGameFromFile(loaded, dialogs, path).Outcome, LoadOutcome::Loaded);
    // The stored percentage reloads as 0.29.
    EXPECT_DOUBLE_EQ(loaded.EffectIntensity, 0.29);
}

TEST_F(SaveLoad, AFinishedGameSavesItsFinalTime)
{
    StartSmallGame(game, motifPath);
    game.Finished = true;
    game.FinalMs = 4242;
    // Once the game is finished, the saved time is FinalMs and not the 100000 ms the clock moved
    // on.
    clock.now += 100000;
    const std::string path = dir / "g.ppl";
    ASSERT_TRUE(SaveGameToFile(game, {}, path));
    EXPECT_EQ(+ReadSavedGameHeader(path)->ElapsedMs, 4242);
}

TEST_F(SaveLoad, AReloadedGameKeepsTheChecksumOfItsFirstFile)
{
    StartSmallGame(game, motifPath);
    const std::string first = dir / "first.ppl", second = dir / "second.ppl";
    ASSERT_TRUE(SaveGameToFile(game, WithMotif(), first));
    const std::uint32_t checksum = ReadSavedGameHeader(first)->MotifChecksum;
    // The motif file changes after the save. The load takes the embedded motif, and the second
    // save keeps the checksum read from the first file instead of hashing the changed one.
    ASSERT_TRUE(WriteBitmapFile(motifPath, StripedMotif(30, 30), 24));  // the motif file changes

    GameState loaded;
    ASSERT_EQ(LoadGameFromFile(loaded, dialogs, first).Outcome, LoadOutcome::Loaded);
    EXPECT_TRUE(loaded.MotifChecksumKnown);
    ASSERT_TRUE(SaveGameToFile(loaded, {}, second));
    EXPECT_EQ(+ReadSavedGameHeader(second)->MotifChecksum, checksum);
}

TEST_F(SaveLoad, AFailedWriteKeepsThePreviousFile)
{
    StartSmallGame(game, motifPath);
    const std::string path = dir / "g.ppl";
    ASSERT_TRUE(SaveGameToFile(game, {}, path));
    const auto before = Bytes(path);
    // A missing folder and a directory standing at the target path both make the save fail.
    EXPECT_FALSE(SaveGameToFile(game, {}, dir / "fehlt/g.ppl"));
    std::filesystem::create_directory(dir / "g2.ppl");  // a folder in the way
    EXPECT_FALSE(SaveGameToFile(game, {}, dir / "g2.ppl"));
    // Neither failed save touches the file written before.
    EXPECT_EQ(Bytes(path), before);
}

TEST_F(SaveLoad, DamagedFilesAreRefusedAndTheRunningGameGoesOn)
{
    StartSmallGame(game, motifPath);
    const std::string good = dir / "good.ppl";
    ASSERT_TRUE(SaveGameToFile(game, WithMotif(), good));
    const auto goodBytes = Bytes(good);
    const std::string snapshot = dir / "snapshot.ppl";
    // A second save of the untouched game records the bytes the game must still produce after all
    // the refusals.
    ASSERT_TRUE(SaveGameToFile(game, WithMotif(), snapshot));
    const Picture sheet = game.PieceSheet;
    const CurveTable table = game.Curves;

    // Takes a copy of the file and writes a 32-bit value at the given offset.
    auto poke = [](std::vector<std::uint8_t> f, std::size_t at, std::int32_t v) {
        std::memcpy(f.data() + at, &v, 4);
        return f;
    };
    // What remains after the header and the fixed-size blocks (48 pieces, 3 field records, 45
    // store entries, the shapes header and 2 curves) is picture data.
    const std::size_t motifSize = goodBytes.size() - 459 - 48 * 28 - 3 * 57 - 45 * 4 - 52 - 2 * 120;
    // The field records follow the pictures and the 48 piece records; with m picture bytes, field
    // = 459 + m + 1344.
    const std::size_t field = 459 + motifSize + 48 * 28;
    // Offset 10 holds the version and 441 the piece count. field + 57 is the piece number of the
    // second field record, field + 24 the first record's right link, and 459 + 10 the pixel-data
    // offset in the motif's bitmap header.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> damaged = {
        {"truncated", std::vector<std::uint8_t>(goodBytes.begin(), goodBytes.begin() + 1000)},
        {"version 1", poke(goodBytes, 10, 1)},
        {"pieces too many", poke(goodBytes, 441, 20001)},
        {"a piece twice", poke(goodBytes, field + 57, 1)},
        {"a link out of range", poke(goodBytes, field + 24, 4)},
        {"a damaged motif", poke(goodBytes, 459 + 10, 0x7FFFFFFF)},
        {"an empty file", {}},
    };
    for (const auto& [name, bytes] : damaged) {
        const std::string path = dir / "damaged.ppl";
        ASSERT_TRUE(WriteFileAtomically(path, bytes));
        // The kept game at start is refused without a word: the window says it its own way.
        for (const bool resuming : {false, true}) {
            ScriptedDialogs asked;
            const LoadGameResult result =
                resuming ? ResumeGameFromFile(game, asked, path) : LoadGameFromFile(game, asked, path);
            EXPECT_EQ(result.Outcome, LoadOutcome::Refused) << name;
            EXPECT_FALSE(result.Reason.empty());
            // Refusal comes before any piece is made, so no progress is reported.
            EXPECT_TRUE(asked.progress.empty()) << name;
            if (resuming) {
                EXPECT_TRUE(asked.messages.empty()) << name;
                continue;
            }
            ASSERT_EQ(asked.messages.size(), 1u) << name;
            ExpectMessage(asked.messages[0], {.caption = "Fehler", .text = kIncompatible, .icon = MessageIcon::Error});
        }
    }
    ScriptedDialogs asked;
    // Resuming a file that does not exist is refused silently as well.
    EXPECT_EQ(ResumeGameFromFile(game, asked, dir / "fehlt.ppl").Outcome, LoadOutcome::Refused);
    EXPECT_TRUE(asked.messages.empty());
    const std::string after = dir / "after.ppl";
    ASSERT_TRUE(SaveGameToFile(game, WithMotif(), after));
    // The same bytes as the snapshot show that the refused loads left the saved state of the game
    // as it was.
    EXPECT_EQ(Bytes(after), Bytes(snapshot));
    EXPECT_EQ(game.PieceSheet, sheet);
    EXPECT_EQ(game.Curves, table);
    EXPECT_TRUE(game.Running);
}

// What the kept game's window needs of the file comes with the load: the
// texts of a resumed game, the motif a game without one waits for.
TEST_F(SaveLoad, ALoadHandsBackTheFilesHeader)
{
    StartSmallGame(game, motifPath);
    const std::string path = dir / "g.ppl";
    SaveOptions options = Commented("Kommentar", true, false);
    options.PlayerName = "Ute";
    ASSERT_TRUE(SaveGameToFile(game, options, path));
    GameState loaded;
    loaded.Curves = game.Curves;
    // A resumed load hands back the file's header, which carries the player name and comment.
    const LoadGameResult result = ResumeGameFromFile(loaded, dialogs, path);
    ASSERT_EQ(result.Outcome, LoadOutcome::Loaded);
    ASSERT_TRUE(result.Header);
    EXPECT_EQ(HeaderText(result.Header->PlayerName), "Ute");
    EXPECT_EQ(HeaderText(result.Header->Comment), "Kommentar");
    EXPECT_TRUE(dialogs.messages.empty());

    std::filesystem::remove(motifPath);
    ScriptedDialogs noSearch;
    noSearch.answer(DialogAnswer::No);
    GameState waiting;
    waiting.Curves = game.Curves;
    // The header still comes back when the load ends because the motif was not searched for.
    const LoadGameResult ended = ResumeGameFromFile(waiting, noSearch, path);
    EXPECT_EQ(ended.Outcome, LoadOutcome::GameEnded);
    ASSERT_TRUE(ended.Header);
    EXPECT_EQ(HeaderText(ended.Header->MotifPath), motifPath);
    const std::uint32_t checksum = ended.Header->MotifChecksum;  // packed: copied out, never bound
    // It is the same checksum the first load took over from this file.
    EXPECT_EQ(checksum, loaded.MotifChecksum);
}

TEST_F(SaveLoad, AMissingFileIsReportedAndChangesNothing)
{
    StartSmallGame(game, motifPath);
    const LoadGameResult result = LoadGameFromFile(game, dialogs, dir / "fehlt.ppl");
    EXPECT_EQ(result.Outcome, LoadOutcome::Refused);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // Unlike a damaged file, a file that cannot be opened is reported by its path.
    EXPECT_EQ(dialogs.messages[0].text, "Datei " + (dir / "fehlt.ppl") + " kann nicht geöffnet werden");
    EXPECT_TRUE(game.Running);
}

TEST_F(SaveLoad, AnEmbeddedMotifNeedsNoFileAndNoQuestion)
{
    StartSmallGame(game, motifPath);
    const std::string path = dir / "g.ppl";
    ASSERT_TRUE(SaveGameToFile(game, WithMotif(), path));
    std::filesystem::remove(motifPath);
    GameState loaded;
    loaded.Curves = game.Curves;
    ASSERT_EQ(LoadGameFromFile(loaded, dialogs, path).Outcome, LoadOutcome::Loaded);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(loaded.MotifPicture, game.MotifPicture);
    EXPECT_TRUE(loaded.Running);
    EXPECT_FALSE(loaded.Finished);
    EXPECT_EQ(+loaded.FieldCount, 3);
    // The loaded field keeps its links: record 1's right neighbour is record 2.
    EXPECT_EQ(+loaded.Field[1].LinkRight, 2);
}

TEST_F(SaveLoad, ProgressIsShownWhileThePiecesAreMade)
{
    StartSmallGame(game, motifPath);
    const std::string path = dir / "g.ppl";
    ASSERT_TRUE(SaveGameToFile(game, {}, path));
    GameState loaded;
    ASSERT_EQ(LoadGameFromFile(loaded, dialogs, path).Outcome, LoadOutcome::Loaded);
    // Pieces 10 and 40 of 48 at least (with threads the steps between are
    // what the workers reached when the caller looked), then closed.
    const auto& progress = dialogs.progress;
    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(progress.front(), (ProgressReport{"Erzeuge Teil 10 von 48", 10.0 / 48}));
    EXPECT_EQ(progress[progress.size() - 2], (ProgressReport{"Erzeuge Teil 40 von 48", 40.0 / 48}));
    // An empty text closes the progress display.
    EXPECT_EQ(progress.back().text, "");
}

TEST_F(SaveLoad, RunningOutOfMemoryWhileMakingThePiecesEndsTheGameWithAMessage)
{
    StartSmallGame(game, motifPath);
    const std::string path = dir / "g.ppl";
    ASSERT_TRUE(SaveGameToFile(game, WithMotif(), path));
    for (int threads : {1, 3}) {
        GameState loaded;
        loaded.Curves = game.Curves;
        ScriptedDialogs seen;
        LoadGameResult result;
        {
            // The guard makes piece creation run out of memory while it lives, once with one
            // worker thread and once with three. The braces end it before the reload below.
            const PiecesRunOutOfMemory failing(30, threads);
            result = LoadGameFromFile(loaded, seen, path);
        }
        EXPECT_EQ(result.Outcome, LoadOutcome::GameEnded) << threads;
        ASSERT_EQ(seen.messages.size(), 1u);
        ExpectMessage(seen.messages[0], {.caption = "Fehler",
                                         .text = "Zu wenig Arbeitsspeicher, um die Puzzleteile zu erzeugen.",
                                         .icon = MessageIcon::Error});
        EXPECT_FALSE(loaded.Running);
        // The half-built game is cleared and not left running.
        EXPECT_EQ(loaded.StoreCount, 0);
        EXPECT_EQ(loaded.FieldCount, 0);
        EXPECT_EQ(seen.progress.back().text, "");
        // The file is untouched, and loads once memory is there again.
        ScriptedDialogs quiet;
        EXPECT_EQ(LoadGameFromFile(loaded, quiet, path).Outcome, LoadOutcome::Loaded);
        EXPECT_EQ(loaded.PieceSheet, game.PieceSheet);
    }
}

TEST_F(SaveLoad, ACommentToShowOnLoadIsHandedBack)
{
    StartSmallGame(game, motifPath);
    struct Case {
        bool included, show;
        bool handedBack;
    };
    // A comment comes back only when it is both included and marked for showing.
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        const std::string path = dir / "g.ppl";
        ASSERT_TRUE(SaveGameToFile(game, Commented("Viel Spaß!", c.included, c.show), path));
        GameState loaded;
        const LoadGameResult result = LoadGameFromFile(loaded, dialogs, path);
        ASSERT_EQ(result.Outcome, LoadOutcome::Loaded);
        EXPECT_EQ(result.CommentToShow.has_value(), c.handedBack);
        if (c.handedBack) {
            EXPECT_EQ(*result.CommentToShow, "Viel Spaß!");
        }
    }
}

TEST_F(SaveLoad, CurvesTheProgramLacksAreAddedAndThePiecesKeepTheirShapes)
{
    // The game is made with curves A, B, C, D; the program then holds A, C, D.
    CurveTable& abcd = game.Curves;
    // After the two appends the table holds four curves, so the built-in ones are curves 1 and 2.
    InstallBuiltInCurves(abcd);
    CurveRecord c = abcd[1], d = abcd[2];
    // Moving a point makes C and D distinct curves rather than copies of A and B.
    c.P[4].y -= 10;
    d.P[7].y += 10;
    abcd.Append(c);
    abcd.Append(d);
    StartSmallGame(game, motifPath);
    const std::string path = dir / "g.ppl";
    ASSERT_TRUE(SaveGameToFile(game, {}, path));

    GameState loaded;
    CurveTable& acd = loaded.Curves;
    acd = abcd;
    // Removing curve 2 leaves A, C and D at 1 to 3.
    acd.Remove(2);
    ASSERT_EQ(LoadGameFromFile(loaded, dialogs, path).Outcome, LoadOutcome::Loaded);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    ExpectMessage(dialogs.messages[0],
                  {.caption = "Hinweis",
                   .text = "Das Puzzlespiel, das gerade geladen wird,\nbeinhaltet eine oder mehrere Kurvenformen, "
                           "die Ihrer Tesselino-Installation noch nicht bekannt sind!\n\nDie Formen aus der Datei "
                           "werden der Kurven-Datenbank Ihres Programms hinzugefügt.",
                   .icon = MessageIcon::Information});
    ASSERT_EQ(acd.CurveCount(), 4);
    // The missing B is appended as curve 4.
    EXPECT_EQ(acd[4], abcd[2]);
    // map[r] is the new index of old curve r: 1 stays, 2 (B) becomes 4, and 3 and 4 move down to 2
    // and 3.
    const std::int32_t map[] = {0, 1, 4, 2, 3};
    for (int n = 1; n <= game.PieceCount; ++n) {
        const PieceRecord& before = game.Pieces[n];
        const PieceRecord& after = loaded.Pieces[n];
        // The low six bits hold the curve index and bit 64 is carried over unchanged; 0, a
        // straight edge, stays 0. For example, 66 = 64 + 2 becomes 64 + 4 = 68.
        auto expected = [&](std::int32_t r) { return r == 0 ? 0 : map[r & 63] + (r & 64); };
        EXPECT_EQ(+after.EdgeTop, expected(+before.EdgeTop)) << n;
        EXPECT_EQ(+after.EdgeRight, expected(+before.EdgeRight)) << n;
        EXPECT_EQ(+after.EdgeBottom, expected(+before.EdgeBottom)) << n;
        EXPECT_EQ(+after.EdgeLeft, expected(+before.EdgeLeft)) << n;
    }
    // The pieces look the same because every edge still names the same shape under its new index.
    EXPECT_EQ(loaded.PieceSheet, game.PieceSheet);

    // Loading it again finds every shape and says nothing.
    ScriptedDialogs again;
    ASSERT_EQ(LoadGameFromFile(loaded, again, path).Outcome, LoadOutcome::Loaded);
    EXPECT_TRUE(again.messages.empty());
    EXPECT_EQ(acd.CurveCount(), 4);
}

TEST_F(SaveLoad, ExportRefusesWithoutAFinishedGameAndWritesTheSheet)
{
    // First no game runs, then one runs but is not finished. Each refusal shows a notice and opens
    // no file dialog.
    EXPECT_EQ(ExportFinishedPuzzle(game, dialogs, dir.path().string()), std::nullopt);
    StartSmallGame(game, motifPath);
    EXPECT_EQ(ExportFinishedPuzzle(game, dialogs, dir.path().string()), std::nullopt);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text,
              "Es läuft kein Spiel.\nSie können nur fertige Puzzlebilder als Bitmap exportieren!");
    EXPECT_EQ(dialogs.messages[1].text,
              "Das Spiel ist nicht beendet.\nSie können nur fertige Puzzlebilder als Bitmap exportieren!");
    for (const ShownMessage& m : dialogs.messages)
        ExpectMessage(m, {.caption = "Hinweis", .icon = MessageIcon::Information});
    EXPECT_TRUE(dialogs.fileDialogs.empty());

    game.Finished = true;
    // Three scripted choices, one per call: cancel, a writable path, and a path in a missing
    // folder.
    dialogs.chooseFile(std::nullopt).chooseFile(dir / "bild.bmp").chooseFile(dir / "fehlt/bild.bmp");
    EXPECT_EQ(ExportFinishedPuzzle(game, dialogs, "/start/"), std::nullopt);  // cancelled
    EXPECT_EQ(ExportFinishedPuzzle(game, dialogs, "/start/"), dir / "bild.bmp");
    // Only the first two calls have used the file dialog so far.
    ASSERT_EQ(dialogs.fileDialogs.size(), 2u);
    const FileDialogRequest& r = dialogs.fileDialogs[0].request;
    EXPECT_EQ(dialogs.fileDialogs[0].kind, ShownFileDialog::Kind::Save);
    EXPECT_EQ(r.title, "Fertiges Puzzle exportieren");
    EXPECT_EQ(r.filter, "Bitmap-Datei (*.bmp)|*.bmp|PNG-Bild (*.png)|*.png|JPEG-Bild (*.jpg)|*.jpg;*.jpeg");
    EXPECT_EQ(r.defaultExtension, "bmp");
    EXPECT_EQ(r.initialFolder, "/start/");
    auto written = ReadBitmapFile(dir / "bild.bmp");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->bitsPerPixel(), 24);
    // The export is a 24-bit bitmap equal to the finished piece sheet.
    EXPECT_EQ(*written, game.PieceSheet);

    // The third choice cannot be created, so the call returns nothing and shows an error.
    EXPECT_EQ(ExportFinishedPuzzle(game, dialogs, "/start/"), std::nullopt);
    ExpectMessage(dialogs.messages.back(), {.text = "Datei " + (dir / "fehlt/bild.bmp") + " kann nicht erstellt werden",
                                            .icon = MessageIcon::Error});
}
