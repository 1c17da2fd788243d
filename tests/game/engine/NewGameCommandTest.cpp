/*
 * Tests the new-game path from the settings dialog to a running puzzle. CheckNewGameChoice turns a
 * motif and a segment size into a notice or into nothing, and StartNewGame cuts the motif to whole
 * cells, fills the piece tables, reports progress and gives the game up on memory failure.
 * RunNewGameCommand shows the dialog with starting values, asks before dropping a running game,
 * then calls the build step, makes the game and hands the chosen settings to the remember
 * callback. The fixture's clock reads the member now, so a test moves time by assigning to it.
 */
#include "game/engine/NewGameCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/engine/CurveTable.h"
#include "game/engine/EdgeCurves.h"
#include "game/engine/GameState.h"
#include "game/engine/RandomGenerator.h"
#include "support/ExpectMessage.h"
#include "support/PiecesRunOutOfMemory.h"
#include "support/ScriptedDialogs.h"

using namespace tesselino;
using namespace tesselino::testing;

namespace {

// These texts are compared exactly with what the dialogs receive, so every character, umlaut and
// line break counts.
const char* const kNoMotif = "Bitte wählen Sie ein Motiv aus!";
const char* const kTooLarge =
    "Das gewählte Motiv ist zu groß!\n\nTesselino kann nur Motive mit den maximalen Abmessungen 1600x1200 "
    "verarbeiten!\nBitte wählen Sie ein anderes Motiv aus.";
const char* const kPieceCount =
    "Die Anzahl der Puzzleteile liegt außerhalb des gültigen Bereichs!\n\nTesselino kann nur Puzzles mit "
    "mindestens 4 Teilen und maximal 20000 Teilen verarbeiten!\nBitte ändern Sie die Anzahl der Puzzleteile oder "
    "wählen Sie ein anderes Motiv aus.";

// The notice the dialog shows for a choice, or "" when it can be played.
std::string Notice(const MotifChoice& motif, int s, bool shrinkLarge = true)
{
    // The empty string stands for a choice that can be played.
    const auto checked = CheckNewGameChoice(motif, s, shrinkLarge);
    return checked ? "" : NewGameChoiceNotice(checked.error());
}

NewGameChoice Choice(int width, int height, int s, int depth = 1, int intensity = 2)
{
    // The path is only copied into the settings; the picture used is the filled 32-bit motif built
    // here.
    NewGameChoice c;
    c.Settings = {"/bilder/motiv.jpg", s, depth, intensity};
    c.Motif = Picture(width, height, 32);
    c.Motif.fill(0x336699);
    return c;
}

class NewGame : public ::testing::Test {
protected:
    // Curves are installed before each test, because pieces are only made when the table holds
    // curves.
    void SetUp() override { InstallBuiltInCurves(game.Curves); }

    std::uint32_t now = 500;
    // The clock lambda reads now at each call, so a test can move time between steps by assigning
    // to now.
    GameState game{[this] { return now; }};
    ScriptedDialogs dialogs;
    RandomGenerator random{9};
};

}  // namespace

TEST(CheckNewGameChoice, TheDialogsLimitsAndTheirNotices)
{
    struct Case {
        int width, height, s;
        const char* message;
    };
    // Worked counts, as columns times rows of whole cells: 100 x 100 at s 60 is 1 x 1, one piece
    // and below 4, so the count is refused. At s 50 it is 2 x 2, the fewest allowed. 1600 x 1200
    // at s 10 is 160 x 120, 19200 pieces, and at s 11 it is 145 x 109, 15805. 1000 x 700 at s 120
    // is 8 x 5, 40 pieces. One pixel past 1600 or 1200 is too large.
    const Case cases[] = {
        {0, 0, 50, kNoMotif}, {1601, 100, 10, kTooLarge}, {100, 1201, 120, kTooLarge}, {100, 100, 60, kPieceCount},
        {100, 100, 50, ""},   {1600, 1200, 10, ""},       {1600, 1200, 11, ""},        {1000, 700, 120, ""},
    };
    for (const Case& c : cases) {
        const Picture motif(c.width, c.height, 24);
        EXPECT_EQ(Notice({&motif, {}}, c.s), c.message) << c.width << "x" << c.height << " s=" << c.s;
    }
    // A null motif pointer counts the same as an empty picture.
    const auto none = CheckNewGameChoice({nullptr, {}}, 50);
    ASSERT_FALSE(none);
    EXPECT_EQ(std::string(NewGameChoiceNotice(none.error())), kNoMotif);
}

TEST(CheckNewGameChoice, ALargePhotoIsTooLargeOnlyWhenNotShrunk)
{
    const Picture shrunk(1600, 1200, 24);
    // The second member holds the photo's size before shrinking: with shrinkLarge on, the 1600 x
    // 1200 picture is judged; with it off, 4032 x 3024 is judged and is too large.
    const MotifChoice photo{&shrunk, {4032, 3024}};
    EXPECT_EQ(Notice(photo, 50, true), "");
    EXPECT_EQ(Notice(photo, 50, false), kTooLarge);
    const Picture small(800, 600, 24);
    EXPECT_EQ(Notice({&small, {800, 600}}, 50, false), "");
}

TEST_F(NewGame, TheMotifIsCutToWholeCells)
{
    // 1030 x 790 at s 50 gives 20 x 15 whole cells, 300 pieces, so the motif becomes 1000 x 750
    // and 24-bit. The sheet adds a margin of 18 on every side, 1000 + 36 = 1036. All pieces start
    // in the store, none on the field.
    StartNewGame(game, Choice(1030, 790, 50), random, dialogs);
    EXPECT_EQ(game.MotifPicture.width(), 1000);
    EXPECT_EQ(game.MotifPicture.height(), 750);
    EXPECT_EQ(game.MotifPicture.bitsPerPixel(), 24);
    EXPECT_EQ(game.PieceSheet.width(), 1036);
    EXPECT_EQ(game.PieceSheet.height(), 786);
    EXPECT_EQ(game.PieceCount, 300);
    EXPECT_EQ(game.StoreCount, 300);
    EXPECT_EQ(game.FieldCount, 0);
}

TEST(CutMotifToWholeCells, KeepsTheColoursOfTheWholeCellsFrom24And32BitMotifs)
{
    // One larger picture with other pixels takes both cuts in its memory.
    Picture cut(20, 20, 32);
    cut.fill(0xABCDEF);
    for (int bits : {24, 32}) {
        // 11 x 5 at cell size 3 leaves 3 x 1 whole cells, so the cut must be 9 x 3 pixels taken
        // from the top left.
        Picture motif(11, 5, bits);  // nine columns of cells
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 11; ++x)
                motif.setPixel(x, y, static_cast<std::uint32_t>(x * 0x1F0000 + y * 0x3300 + (x ^ y) * 17));
        if (bits == 32)  // the unused byte must never reach the cut
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 11; ++x)
                    motif.row(y)[x * 4 + 3] = 0x5A;
        // In 32-bit input the fourth byte of each pixel is set to 0x5A, and the 24-bit cut must
        // still equal the colours read through pixel().
        CutMotifToWholeCells(motif, 3, cut);
        ASSERT_EQ(cut.width(), 9) << bits;
        ASSERT_EQ(cut.height(), 3) << bits;
        EXPECT_EQ(cut.bitsPerPixel(), 24);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 9; ++x)
                EXPECT_EQ(cut.pixel(x, y), motif.pixel(x, y)) << bits << " bits at " << x << "," << y;
    }
}

TEST_F(NewGame, StartingAGameSetsTheStateAndReportsProgress)
{
    // Stale values from an earlier game, which StartNewGame must reset.
    game.Finished = true;
    game.CarriedMs = 77;
    game.FinalMs = 88;
    game.MotifChecksumKnown = true;
    game.FieldCount = 5;
    now = 1234;
    // Intensity 7 is stored as 0.07, one hundredth of the dialog value.
    StartNewGame(game, Choice(50, 50, 10, 3, 7), random, dialogs);  // 25 pieces
    EXPECT_TRUE(game.Running);
    EXPECT_FALSE(game.Finished);
    EXPECT_EQ(game.CarriedMs, 0);
    EXPECT_EQ(game.FinalMs, 0);
    EXPECT_FALSE(game.MotifChecksumKnown);
    EXPECT_EQ(game.MotifPath, "/bilder/motiv.jpg");
    EXPECT_EQ(game.SegmentSize, 10);
    EXPECT_EQ(game.EffectDepth, 3);
    EXPECT_DOUBLE_EQ(game.EffectIntensity, 0.07);
    EXPECT_EQ(game.FieldCount, 0);
    EXPECT_EQ(game.StoreCount, 25);
    EXPECT_EQ(game.StartTick, 1234u);
    // Three preparation steps, then one report per 10 pieces as a fraction of 25 (10 / 25 = 0.4,
    // 20 / 25 = 0.8), then an empty text that closes the window.
    const std::vector<ProgressReport> expected = {
        {"Vorbereitungen...", 0.2},      {"Vorbereitungen...", 0.5},      {"Vorbereitungen...", 0.7},
        {"Erzeuge Teil 10 von 25", 0.4}, {"Erzeuge Teil 20 von 25", 0.8}, {"", 0.0},
    };
    ASSERT_EQ(dialogs.progress.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(dialogs.progress[i].text, expected[i].text);
        // The closing report's fraction is not compared, only its empty text.
        if (!expected[i].text.empty()) {
            EXPECT_DOUBLE_EQ(dialogs.progress[i].fraction, expected[i].fraction);
        }
    }
}

// Whether the first piece, one in the middle or the last fails, and on
// however many threads: no game runs, the player reads why, the progress
// window closes, and the next game is made as if nothing had happened.
TEST_F(NewGame, RunningOutOfMemoryWhileMakingThePiecesGivesTheGameUpWithAMessage)
{
    // 400 x 300 at s 10 is 40 x 30, 1200 pieces, so from 1200 makes only the last piece fail.
    for (int threads : {1, 2, 5})
        for (int from : {1, 700, 1200}) {
            ScriptedDialogs seen;
            {
                // The failure holds only inside this block, so the game made afterwards runs with
                // normal memory.
                const PiecesRunOutOfMemory failing(from, threads);
                EXPECT_FALSE(StartNewGame(game, Choice(400, 300, 10), random, seen));  // 1,200 pieces
            }
            ASSERT_EQ(seen.messages.size(), 1u);
            ExpectMessage(seen.messages[0], {.caption = "Fehler",
                                             .text = "Zu wenig Arbeitsspeicher, um die Puzzleteile zu erzeugen.",
                                             .icon = MessageIcon::Error});
            EXPECT_FALSE(game.Running) << threads << " " << from;
            EXPECT_EQ(game.StoreCount, 0);
            EXPECT_TRUE(game.PieceSheet.empty());
            ASSERT_FALSE(seen.progress.empty());
            EXPECT_EQ(seen.progress.back().text, "");

            ScriptedDialogs quiet;
            // 80 x 60 at s 10 is 8 x 6, 48 pieces, made with the same game object, which proves no
            // state from the failure is left behind.
            ASSERT_TRUE(StartNewGame(game, Choice(80, 60, 10), random, quiet));
            EXPECT_TRUE(game.Running);
            EXPECT_EQ(game.StoreCount, 48);
            EXPECT_TRUE(quiet.messages.empty());
        }
}

TEST_F(NewGame, TheSameSeedMakesTheSamePuzzle)
{
    // The second game gets a copy of the same curves and its own generator with the same seed, so
    // only the seed can explain any difference.
    GameState other;
    other.Curves = game.Curves;
    RandomGenerator a(42), b(42);
    StartNewGame(game, Choice(80, 60, 10, 2, 2), a, dialogs);
    StartNewGame(other, Choice(80, 60, 10, 2, 2), b, dialogs);
    EXPECT_EQ(game.PieceSheet, other.PieceSheet);
    // Store slots are counted from 1 up to StoreCount.
    for (int i = 1; i <= game.StoreCount; ++i)
        EXPECT_EQ(game.Store[i], other.Store[i]);
}

// The running game is given up only for a new game that will be made: after
// the dialog's OK, for a playable choice, on Yes. Every other way leaves it
// as it was, clock included, and remembers nothing.
TEST_F(NewGame, TheRunningGameGoesOnUnlessANewOneIsConfirmedAndAgreedTo)
{
    struct Case {
        const char* name;
        std::optional<NewGameChoice> choice;
        bool asked;
    };
    // 80 x 60 at s 40 is 2 x 1, two pieces and refused before any question; at s 20 it is 4 x 3,
    // 12 pieces and playable, so the question is asked and answered No.
    const Case cases[] = {
        {"dialog cancelled", std::nullopt, false},
        {"piece count refused", Choice(80, 60, 40), false},
        {"OK, then No", Choice(80, 60, 20), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState running{[this] { return now; }};
        running.Curves = game.Curves;
        StartNewGame(running, Choice(80, 60, 10), random, dialogs);
        // Moving one of the 48 pieces to the field gives the state to preserve: 1 on the field, 47
        // in the store.
        running.AddFieldRecord(running.TakeFromStore(1), 5, 5);
        const Picture sheet = running.PieceSheet;
        const std::uint32_t started = running.StartTick;
        // Time moves on, so a restarted clock would show as a changed StartTick.
        now += 10000;
        ScriptedDialogs asked;
        if (c.asked)
            asked.answer(DialogAnswer::No);
        bool shown = false;
        // The arguments after the generator are the starting settings, the dialog, the remember
        // callback and the build callback; the last two must not run here.
        EXPECT_FALSE(RunNewGameCommand(
            running, asked, random, {},
            [&](const NewGameSettings&) {
                shown = true;
                // The question about the running game may only come after the dialog returns a
                // choice.
                EXPECT_TRUE(asked.messages.empty()) << "nothing asked before the dialog";
                return c.choice;
            },
            [](const NewGameSettings&) { ADD_FAILURE() << "nothing to remember"; },
            [] { ADD_FAILURE() << "nothing to build"; }));
        EXPECT_TRUE(shown);
        if (c.asked) {
            ASSERT_EQ(asked.messages.size(), 1u);
            ExpectMessage(asked.messages[0], {.caption = "Neues Spiel",
                                              .text = "Möchten Sie das laufende Spiel wirklich abbrechen?",
                                              .icon = MessageIcon::Question,
                                              .buttons = MessageButtons::YesNo,
                                              .defaultButton = DialogAnswer::No});
        } else {
            EXPECT_TRUE(asked.messages.empty());
        }
        EXPECT_TRUE(running.Running);
        EXPECT_EQ(running.FieldCount, 1);
        EXPECT_EQ(running.StoreCount, 47);
        EXPECT_EQ(running.StartTick, started);
        EXPECT_EQ(running.PieceSheet, sheet);
    }
}

TEST_F(NewGame, AConfirmedChoiceAskedAndAgreedToReplacesTheRunningGame)
{
    StartNewGame(game, Choice(80, 60, 10), random, dialogs);
    game.AddFieldRecord(game.TakeFromStore(1), 5, 5);
    // The scripted Yes answers the question about abandoning the running game.
    dialogs.answer(DialogAnswer::Yes);
    int built = 0;
    EXPECT_TRUE(RunNewGameCommand(
        game, dialogs, random, {},
        [](const NewGameSettings&) { return std::optional<NewGameChoice>{Choice(40, 40, 20)}; }, {},
        [&] {
            ++built;
            EXPECT_EQ(dialogs.messages.size(), 1u) << "after the question";
            EXPECT_EQ(game.FieldCount, 1) << "before the old tables change";
        }));
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(game.Running);
    // 40 x 40 at s 20 is 2 x 2, four pieces.
    EXPECT_EQ(game.PieceCount, 4);
    EXPECT_EQ(game.FieldCount, 0);
    EXPECT_EQ(game.StoreCount, 4);
}

TEST_F(NewGame, CancellingWithoutARunningGameOnlyRestartsTheClock)
{
    now = 9999;
    EXPECT_FALSE(RunNewGameCommand(game, dialogs, random, {},
                                   [](const NewGameSettings&) { return std::optional<NewGameChoice>{}; }, {}));
    EXPECT_FALSE(game.Running);
    EXPECT_TRUE(dialogs.messages.empty());
    // With nothing running, a cancelled dialog still sets StartTick to the current tick.
    EXPECT_EQ(game.StartTick, 9999u);
}

TEST_F(NewGame, TheCommandShowsTheDialogWithTheStartingValuesAndRemembersTheChoice)
{
    NewGameSettings offered;
    std::vector<NewGameSettings> remembered;
    EXPECT_TRUE(RunNewGameCommand(
        game, dialogs, random, {"/programm/katze.jpg", 80, 2, 2},
        [&](const NewGameSettings& start) {
            offered = start;
            return std::optional<NewGameChoice>{Choice(40, 40, 20, 4, 6)};
        },
        [&](const NewGameSettings& chosen) { remembered.push_back(chosen); }));
    EXPECT_EQ(offered.MotifPath, "/programm/katze.jpg");
    EXPECT_EQ(offered.SegmentSize, 80);
    EXPECT_TRUE(dialogs.messages.empty());  // no game was running
    EXPECT_EQ(game.PieceCount, 4);
    ASSERT_EQ(remembered.size(), 1u);
    // The remembered settings are those of the chosen motif, not the starting values the dialog
    // was offered.
    EXPECT_EQ(remembered[0].MotifPath, "/bilder/motiv.jpg");
    EXPECT_EQ(remembered[0].SegmentSize, 20);
    EXPECT_EQ(remembered[0].EffectDepth, 4);
    EXPECT_EQ(remembered[0].EffectIntensity, 6);
}

TEST_F(NewGame, AnEmptyCurveTableGetsTheBuiltInPair)
{
    game.Curves.Clear();
    EXPECT_TRUE(RunNewGameCommand(
        game, dialogs, random, {},
        [&](const NewGameSettings&) { return std::optional<NewGameChoice>{Choice(40, 40, 20)}; }, {}));
    // Clearing the table leaves no curves, and the command installs the built-in two before it
    // makes the game.
    EXPECT_EQ(game.Curves.CurveCount(), 2);
}
