/*
 * Tests keeping the running game so it can be resumed. KeptGameSnapshot copies a game,
 * KeptGameWriter writes or removes the kept file, and RunningGameKeeper decides when to write.
 * KeptGamePlace finds the folder, MoveDamagedKeptGameAside renames a bad file, and FolderLock
 * keeps a folder to one holder. A resumed game counts as the same when its Standing matches: the
 * field pieces with their links and the store order. The fixture starts a small game with its
 * motif in a temp folder and keeps it there as laufendes-spiel.ppl.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

#include "SmallRunningGame.h"
#include "game/persistence/DamagedKeptGame.h"
#include "game/persistence/KeptGamePlace.h"
#include "game/persistence/KeptGameSnapshot.h"
#include "game/persistence/KeptGameWriter.h"
#include "game/persistence/LoadGameFromFile.h"
#include "game/persistence/RunningGameKeeper.h"
#include "game/persistence/SavedGameFile.h"
#include "platform/FileBytes.h"
#include "platform/FolderLock.h"
#include "support/TempFolder.h"

using namespace tesselino;
using namespace tesselino::testing;

namespace {

namespace fs = std::filesystem;

// Where the game stands: what a resumed game must show again.
struct Standing {
    std::vector<std::array<std::int32_t, 7>> field;  // piece, x, y, links
    std::vector<std::int32_t> store;
    friend bool operator==(const Standing&, const Standing&) = default;
};

// Field and store are walked from 1 up to FieldCount and StoreCount.
Standing StandingOf(const GameState& game)
{
    Standing s;
    for (int k = 1; k <= game.FieldCount; ++k) {
        const FieldPiece& f = game.Field[k];
        s.field.push_back({f.PieceNo, f.X, f.Y, f.LinkTop, f.LinkRight, f.LinkBottom, f.LinkLeft});
    }
    for (int p = 1; p <= game.StoreCount; ++p)
        s.store.push_back(game.Store[p]);
    return s;
}

// Parses a kept file straight from its bytes, without loading it into a game; a failure counts as
// a test failure and gives an empty Standing.
Standing StandingOfFile(const std::string& path)
{
    auto bytes = ReadFileBytes(path);
    EXPECT_TRUE(bytes) << path;
    if (!bytes)
        return {};
    auto file = ParseSavedGame(*bytes);
    EXPECT_TRUE(file) << file.error();
    if (!file)
        return {};
    Standing s;
    for (const FieldPiece& f : file->Field)
        s.field.push_back({f.PieceNo, f.X, f.Y, f.LinkTop, f.LinkRight, f.LinkBottom, f.LinkLeft});
    s.store = file->Store;
    return s;
}

// Moves the first store piece onto the field, as a drop would leave it.
void TakeOneFromStore(GameState& game, int x)
{
    // Takes the first store piece by its store index and places it at the given x and at y 300.
    const int piece = game.TakeFromStore(1);
    game.AddFieldRecord(piece, x, 300);
}

class KeptGame : public ::testing::Test {
protected:
    TempFolder folder;
    TestClock clock;
    GameState game{clock.source()};
    std::string kept = folder / "laufendes-spiel.ppl";

    void SetUp() override { StartSmallGame(game, folder / "motiv.bmp"); }
};

TEST_F(KeptGame, ASnapshotWrittenAndLoadedIsTheSameGameWithItsClock)
{
    // Sixty-five seconds of play pass before the snapshot, and the same 65000 is written as the
    // elapsed time.
    clock.now += 65000;
    const KeptGameSnapshot snapshot = KeptGameSnapshot::Take(game, {});
    ASSERT_TRUE(KeptGameWriter::WriteFile(kept, snapshot, 65000));

    GameState resumed{clock.source()};
    // The resumed game gets the original's curve table before loading.
    resumed.Curves = game.Curves;
    ScriptedDialogs dialogs;
    ASSERT_EQ(LoadGameFromFile(resumed, dialogs, kept).Outcome, LoadOutcome::Loaded);
    EXPECT_EQ(StandingOf(resumed), StandingOf(game));
    // The clock resumes at the written elapsed time.
    EXPECT_EQ(resumed.PlayTimeMs(), 65000);
    auto header = ReadSavedGameHeader(kept);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->PreviewIncluded, 1);
    EXPECT_EQ(header->MotifIncluded, 0);  // the path finds the motif again
    // No dialog was needed to find the motif.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(KeptGame, AMotifWhosePathTheFileCannotHoldIsEmbeddedAndNeedsNoSearch)
{
    const std::string unusual = folder / "motiv-\xe6\x9c\xa8.bmp";  // a character Windows-1252 lacks
    GameState other{clock.source()};
    StartSmallGame(other, unusual);
    // The saved-game format cannot hold this path, so the writer embeds the motif instead.
    EXPECT_FALSE(MotifPathFitsSavedGame(unusual));

    ASSERT_TRUE(KeptGameWriter::WriteFile(kept, KeptGameSnapshot::Take(other, {}), 0));
    // With the motif file gone, the game still loads without asking, because the picture is in the
    // kept file.
    fs::remove(unusual);
    GameState resumed{clock.source()};
    resumed.Curves = other.Curves;
    ScriptedDialogs dialogs;
    ASSERT_EQ(LoadGameFromFile(resumed, dialogs, kept).Outcome, LoadOutcome::Loaded);
    EXPECT_EQ(StandingOf(resumed), StandingOf(other));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(KeptGame, TheWriterKeepsOnlyTheNewestRequestAndRemovesOnRequest)
{
    std::vector<bool> results;
    {
        // The callback receives the result of each finished write or removal.
        KeptGameWriter writer(kept, [&](const Result<void>& r) { results.push_back(bool(r)); });
        auto before = std::make_shared<const KeptGameSnapshot>(KeptGameSnapshot::Take(game, {}));
        TakeOneFromStore(game, 500);
        auto after = std::make_shared<const KeptGameSnapshot>(KeptGameSnapshot::Take(game, {}));
        writer.Write(before, 0);
        // Two writes before Flush: the file ends up with the later snapshot, taken after a piece
        // moved.
        writer.Write(after, 0);
        // Flush waits until the queued requests are done, so the file can be checked right after.
        writer.Flush();
        EXPECT_EQ(StandingOfFile(kept), StandingOf(game));
        writer.Remove();
        writer.Flush();
        EXPECT_FALSE(fs::exists(kept));
        // Removing a file that is not there still reports success, which the check of the results
        // below covers.
        writer.Remove();  // nothing there: still fine
    }
    // At least one result arrived, and every result was a success.
    EXPECT_FALSE(results.empty());
    for (bool ok : results)
        EXPECT_TRUE(ok);
}

TEST_F(KeptGame, AChangeIsKeptWithinThirtySecondsAndNotBefore)
{
    KeptGameWriter writer(kept);
    RunningGameKeeper keeper(writer);
    // Replaced writes a new game without waiting for the delay.
    keeper.Replaced(game, {});  // a new game is kept at once
    writer.Flush();
    const Standing started = StandingOf(game);
    EXPECT_EQ(StandingOfFile(kept), started);

    TakeOneFromStore(game, 400);
    keeper.Changed(clock.now);
    TakeOneFromStore(game, 600);
    // The delay counts from the first change still waiting, so the write is due at clock.now plus
    // kDelayMs.
    keeper.Changed(clock.now + 10000);  // a later change does not put the write off
    keeper.Tick(game, {}, false, clock.now + RunningGameKeeper::kDelayMs - 1);
    writer.Flush();
    // One millisecond before the delay ends, nothing has been written.
    EXPECT_EQ(StandingOfFile(kept), started);
    keeper.Tick(game, {}, false, clock.now + RunningGameKeeper::kDelayMs);
    writer.Flush();
    EXPECT_EQ(StandingOfFile(kept), StandingOf(game));
    // After the write, no change is waiting.
    EXPECT_FALSE(keeper.changeWaiting());
}

TEST_F(KeptGame, WhileAGroupIsCarriedTheGameBeforeThePickUpIsKept)
{
    KeptGameWriter writer(kept);
    RunningGameKeeper keeper(writer);
    keeper.Replaced(game, {});
    TakeOneFromStore(game, 400);  // a drop, not yet kept
    keeper.Changed(clock.now);
    const Standing beforeCarry = StandingOf(game);

    // BeforePickUp keeps a snapshot of the game as it stands before the carried group leaves it.
    keeper.BeforePickUp(game, {});
    TakeOneFromStore(game, 700);  // the store click puts a new record into the hand
    clock.now += 3000;
    ViewState zoomedOut;  // zoomed out while carrying: the view is the one of now
    zoomedOut.ZoomPercent = 25;
    zoomedOut.FieldX = 120;
    keeper.SetView(zoomedOut);
    // With a group carried, KeepNow writes the snapshot from before the pick-up but the current
    // view and play time.
    keeper.KeepNow(game, {}, true);
    EXPECT_EQ(StandingOfFile(kept), beforeCarry);
    EXPECT_EQ(ReadViewState(kept), zoomedOut);
    auto header = ReadSavedGameHeader(kept);
    ASSERT_TRUE(header);
    const auto elapsed = header->ElapsedMs;  // a packed field: copy before comparing
    EXPECT_EQ(elapsed, 3000);                // the time is the time of keeping

    keeper.KeepNow(game, {}, false);  // put down: the whole game
    EXPECT_EQ(StandingOfFile(kept), StandingOf(game));
}

TEST_F(KeptGame, AnAbortedOrFinishedGameIsNotKept)
{
    KeptGameWriter writer(kept);
    RunningGameKeeper keeper(writer);
    keeper.Replaced(game, {});
    writer.Flush();
    ASSERT_TRUE(fs::exists(kept));
    // Ended removes the kept file of an aborted game.
    keeper.Ended();
    writer.Flush();
    EXPECT_FALSE(fs::exists(kept));

    game.Finished = true;
    keeper.Replaced(game, {});  // a loaded finished game
    // A finished game is not written, even when asked to keep now.
    keeper.KeepNow(game, {}, false);
    EXPECT_FALSE(fs::exists(kept));
}

TEST(KeptGamePlace, FollowsTheStateFolderOfTheEnvironment)
{
    const char* home = std::getenv("HOME");
    const char* state = std::getenv("XDG_STATE_HOME");
    // Saves HOME and XDG_STATE_HOME so the loop can change them and the end can restore them.
    const std::string savedHome = home ? home : "", savedState = state ? state : "";
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* expected;
    };
    // A trailing slash is dropped; an unset, empty or relative XDG_STATE_HOME falls back to
    // .local/state under HOME.
    const Case cases[] = {
        {"/var/state/", "/var/state/tesselino"},
        {nullptr, "/home/spieler/.local/state/tesselino"},
        {"", "/home/spieler/.local/state/tesselino"},
        {"relativ/state", "/home/spieler/.local/state/tesselino"},  // only absolute paths count
    };
    setenv("HOME", "/home/spieler", 1);
    for (const Case& c : cases) {
        if (c.xdg)
            setenv("XDG_STATE_HOME", c.xdg, 1);
        else
            unsetenv("XDG_STATE_HOME");
        const KeptGamePlace place = KeptGamePlace::FromEnvironment();
        EXPECT_EQ(place.folder(), c.expected) << (c.xdg ? c.xdg : "unset");
        EXPECT_EQ(place.gamePath(), std::string(c.expected) + "/laufendes-spiel.ppl");
    }
    setenv("HOME", savedHome.c_str(), 1);
    if (state)
        setenv("XDG_STATE_HOME", savedState.c_str(), 1);
    else
        unsetenv("XDG_STATE_HOME");
}

TEST(KeptGamePlace, MakesItsFolderAndRefusesAFileInItsPlace)
{
    TempFolder temp;
    const KeptGamePlace place(temp / "a/b/tesselino");
    ASSERT_TRUE(place.MakeFolder());
    // Making an existing folder again succeeds.
    ASSERT_TRUE(place.MakeFolder());  // already there
    // The folder gets rights for its owner only.
    EXPECT_EQ(fs::status(place.folder()).permissions() & fs::perms::all, fs::perms::owner_all);

    std::ofstream(temp / "datei") << "x";
    // A file where the folder should be fails with ENOTDIR, and so does a folder below a file.
    auto made = KeptGamePlace(temp / "datei").MakeFolder();
    ASSERT_FALSE(made);
    EXPECT_EQ(made.error().systemError, ENOTDIR);
    EXPECT_FALSE(KeptGamePlace(temp / "datei/tesselino").MakeFolder());
}

TEST(KeptGamePlace, ADamagedGameIsMovedAsideUnderAFreeNameNeverReplacingOne)
{
    TempFolder temp;
    const KeptGamePlace place(temp.path().string());
    for (int n = 1; n <= 2; ++n) {
        std::ofstream(place.gamePath()) << "kaputt " << n;
        // The first move takes the name with the day; the next adds -2, so a damaged file is never
        // replaced.
        auto moved = MoveDamagedKeptGameAside(place, "2026-12-15");
        ASSERT_TRUE(moved) << moved.error().message;
        EXPECT_EQ(*moved, temp / (n == 1 ? "laufendes-spiel.defekt-2026-12-15.ppl"
                                         : "laufendes-spiel.defekt-2026-12-15-2.ppl"));
    }
    std::string first;
    std::getline(std::ifstream(temp / "laufendes-spiel.defekt-2026-12-15.ppl"), first);
    EXPECT_EQ(first, "kaputt 1");
    EXPECT_FALSE(fs::exists(place.gamePath()));
    // With no kept game present, the move fails.
    EXPECT_FALSE(MoveDamagedKeptGameAside(place, "2026-12-15"));  // nothing to move
    // The day for file names has ten characters, as long as the day passed above.
    EXPECT_EQ(TodayForFileName().size(), 10u);
}

TEST(FolderLock, IsHeldByOneTakerUntilItGoesOrItsProcessDies)
{
    TempFolder temp;
    {
        // A second Take in the same process fails while the first lock lives, and HeldElsewhere
        // recognises that error.
        auto first = FolderLock::Take(temp.path().string());
        ASSERT_TRUE(first);
        auto second = FolderLock::Take(temp.path().string());
        ASSERT_FALSE(second);
        EXPECT_TRUE(FolderLock::HeldElsewhere(second.error()));
    }
    // Leaving the block released the lock.
    EXPECT_TRUE(FolderLock::Take(temp.path().string()));

    // A killed holder leaves no lock behind.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    // The child takes the lock, reports over the pipe, and waits in pause until it is killed.
    if (child == 0) {
        auto lock = FolderLock::Take(temp.path().string());
        std::ignore = ::write(ready[1], lock ? "1" : "0", 1);  // the parent fails on a missing byte
        ::pause();
        ::_exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, '1');
    // While the child lives, the lock is held.
    EXPECT_FALSE(FolderLock::Take(temp.path().string()));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // After SIGKILL and waitpid the lock is free again, although the child never released it.
    EXPECT_TRUE(FolderLock::Take(temp.path().string()));
    // Take fails on a folder that does not exist.
    EXPECT_FALSE(FolderLock::Take(temp / "fehlt"));
}

}  // namespace
