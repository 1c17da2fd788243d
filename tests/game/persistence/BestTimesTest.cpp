/*
 * Tests for the best-times list. BestTimes keeps ranked times for each motif checksum and piece
 * count, and turns them to and from text. ReadBestTimes loads that text from a file and moves a
 * damaged file aside. BestTimesKeeper enters times and writes them back. EnterFinishedGame feeds a
 * finished GameState into a keeper and reports the outcome. The helpers build entries with one
 * fixed date and pull out just the play times, so a whole ranking compares as one vector.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "SmallRunningGame.h"
#include "game/persistence/BestTimes.h"
#include "game/persistence/BestTimesFile.h"
#include "game/persistence/BestTimesKeeper.h"
#include "game/persistence/EnterFinishedGame.h"
#include "game/persistence/MotifFileChecksum.h"
#include "support/FileContents.h"
#include "support/TempFolder.h"

using namespace tesselino;
using namespace tesselino::testing;

namespace {

// Builds an entry in field order: checksum, piece count, play time in milliseconds, date, player,
// motif name; the date is the same for every entry, so only the ranking fields vary.
BestTime Time(std::uint32_t checksum, int pieces, int ms, std::string player = "Anna", std::string motif = "katze.jpg")
{
    return {checksum, pieces, ms, "2026-12-15", std::move(player), std::move(motif)};
}

// Reduces a list to its play times, in the order the list holds them, which is the ranking order.
std::vector<int> Ms(const std::vector<BestTime>& times)
{
    std::vector<int> out;
    for (const BestTime& t : times)
        out.push_back(t.PlayMs);
    return out;
}

// Reads a whole file as text; a file that cannot be opened gives an empty string.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(BestTimes, KeepsTheTenFastestOfEachPuzzleAndTellsThePlace)
{
    BestTimes times;
    // Add returns the place counted from 1: 5000 alone is first, 3000 then takes first, and 4000
    // lands between them at second.
    EXPECT_EQ(times.Add(Time(7, 40, 5000)), 1);
    EXPECT_EQ(times.Add(Time(7, 40, 3000)), 1);
    EXPECT_EQ(times.Add(Time(7, 40, 4000)), 2);
    EXPECT_EQ(times.Add(Time(7, 40, 4000, "Bert")), 3);  // equal to an older time: after it
    EXPECT_EQ(times.Add(Time(7, 60, 9000)), 1);          // another piece count is another list
    EXPECT_EQ(times.Add(Time(8, 40, 9000)), 1);          // and so is another motif
    // Six more times, 6000 to 11000, fill the list for checksum 7 with 40 pieces to exactly ten
    // entries.
    for (int ms = 6000; ms < 12000; ms += 1000)
        times.Add(Time(7, 40, ms));
    EXPECT_EQ(Ms(times.Of(7, 40)), (std::vector<int>{3000, 4000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 11000}));
    // Bert's 4000 sits at index 2, behind the older 4000 at index 1, so ties keep the order of
    // entry.
    EXPECT_EQ(times.Of(7, 40)[2].Player, "Bert");
    // Place 0 means the time was not entered: a tie with the tenth goes after it, which would make
    // it eleventh.
    EXPECT_EQ(times.Add(Time(7, 40, 11000)), 0);  // not better than the tenth
    // 10500 beats the tenth, takes place 10 and pushes 11000 out, so the list stays at ten.
    EXPECT_EQ(times.Add(Time(7, 40, 10500)), 10);
    EXPECT_EQ(Ms(times.Of(7, 40)).back(), 10500);
    EXPECT_EQ(times.Of(7, 40).size(), 10u);
    EXPECT_EQ(Ms(times.Of(7, 60)), std::vector<int>{9000});
}

TEST(BestTimes, TheTextReadsBackToTheSameListNamesEscaped)
{
    BestTimes times;
    // A large checksum, the largest int play time, and names holding tab, backslash and newline
    // push every field and the escaping to their limits.
    times.Add(Time(0xDEADBEEF, 19200, 2147483647, "Tab\there\\ und\nZeile", "Bild mit\nZeilenumbruch.jpg"));
    times.Add(Time(1, 4, 0, "", "a.bmp"));
    const std::string text = times.Format();
    // The first line is a fixed header; Parse refuses text whose first line differs, as the next
    // test shows.
    EXPECT_EQ(text.substr(0, text.find('\n')), "Tesselino-Bestzeiten 1");
    // Fields are split by tabs and the checksum is written as eight uppercase hex digits; in names
    // a tab becomes backslash-t, a backslash is doubled and a newline becomes backslash-n, so each
    // entry stays on one line.
    EXPECT_NE(text.find("DEADBEEF\t19200\t2147483647\t2026-12-15\tTab\\there\\\\ und\\nZeile\t"), std::string::npos);
    auto parsed = BestTimes::Parse(text);
    ASSERT_TRUE(parsed) << parsed.error();
    // Comparing All of both lists checks every field of both entries, including the empty player
    // and the zero time.
    EXPECT_EQ(parsed->All(), times.All());
}

TEST(BestTimes, RefusesDamagedTexts)
{
    // Each text breaks one rule: empty text, a wrong header, a checksum that is not hex, a missing
    // field, zero pieces, a negative time, a time too large for int, a date in another form, a
    // backslash with no valid character after it, and an unknown escape.
    const char* const damaged[] = {
        "",
        "Bestzeiten\n",
        "Tesselino-Bestzeiten 1\n0000000X\t4\t1000\t2026-12-15\tA\tb.jpg\n",
        "Tesselino-Bestzeiten 1\n00000001\t4\t1000\t2026-12-15\tA\n",
        "Tesselino-Bestzeiten 1\n00000001\t0\t1000\t2026-12-15\tA\tb.jpg\n",
        "Tesselino-Bestzeiten 1\n00000001\t4\t-5\t2026-12-15\tA\tb.jpg\n",
        "Tesselino-Bestzeiten 1\n00000001\t4\t99999999999\t2026-12-15\tA\tb.jpg\n",
        "Tesselino-Bestzeiten 1\n00000001\t4\t1000\t15.12.2026\tA\tb.jpg\n",
        "Tesselino-Bestzeiten 1\n00000001\t4\t1000\t2026-12-15\tA\\\tb.jpg\n",
        "Tesselino-Bestzeiten 1\n00000001\t4\t1000\t2026-12-15\tA\\x\tb.jpg\n",
    };
    for (const char* text : damaged)
        EXPECT_FALSE(BestTimes::Parse(text)) << text;
    // Accepted despite a blank line, an empty player name and no newline at the end.
    EXPECT_TRUE(BestTimes::Parse("Tesselino-Bestzeiten 1\n\n00000001\t4\t1000\t2026-12-15\t\tb.jpg"));
}

TEST(BestTimesFile, ADamagedFileIsMovedAsideAndTheListStartsAnew)
{
    TempFolder dir;
    const std::string path = dir / "tesselino/bestzeiten.txt";
    // A missing file, even in a missing folder, is no error: the list is empty and nothing is
    // moved aside.
    auto none = ReadBestTimes(path);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->Times.Empty());
    EXPECT_TRUE(none->MovedAside.empty());

    std::filesystem::create_directories(dir / "tesselino");
    WriteAll(path, Bytes{'k', 'a', 'p', 'u', 't', 't'});
    // Unparsable content still reads successfully: the file is renamed in its own folder with a
    // defekt marker in the name, keeps its bytes, and the list starts empty.
    auto read = ReadBestTimes(path);
    ASSERT_TRUE(read) << read.error();
    EXPECT_TRUE(read->Times.Empty());
    EXPECT_NE(read->MovedAside.find("/tesselino/bestzeiten.defekt-"), std::string::npos) << read->MovedAside;
    EXPECT_EQ(ReadText(read->MovedAside), "kaputt");
    EXPECT_FALSE(std::filesystem::exists(path));

    // A second damaged file the same day gets a name of its own.
    WriteAll(path, Bytes{'x'});
    // The second move picks a free name, so the first damaged file is not replaced.
    auto again = ReadBestTimes(path);
    ASSERT_TRUE(again);
    EXPECT_NE(again->MovedAside, read->MovedAside);
    EXPECT_EQ(ReadText(read->MovedAside), "kaputt");
}

TEST(BestTimesKeeper, EntersTimesWritesThemAndReadsThemBack)
{
    TempFolder dir;
    const std::string path = dir / "neu/tesselino/bestzeiten.txt";  // folders made on the way
    {
        BestTimesKeeper keeper(path);
        // Enter returns the place and the updated list of that puzzle; Bert's 6000 moves to first,
        // ahead of 8000.
        EXPECT_EQ(keeper.Enter(Time(5, 12, 8000)).Place, 1);
        const BestTimesKeeper::Entered second = keeper.Enter(Time(5, 12, 6000, "Bert"));
        EXPECT_EQ(second.Place, 1);
        EXPECT_EQ(Ms(second.Times), (std::vector<int>{6000, 8000}));
        EXPECT_TRUE(keeper.Flush());
    }
    // A fresh keeper on the same path sees what Flush wrote.
    BestTimesKeeper later(path);
    auto read = later.Read();
    ASSERT_TRUE(read);
    EXPECT_EQ(Ms(read->Times.Of(5, 12)), (std::vector<int>{6000, 8000}));
    EXPECT_EQ(read->Times.Of(5, 12)[0].Player, "Bert");

    // A time beyond the ten best leaves the file as it was.
    for (int i = 0; i < 8; ++i)
        later.Enter(Time(5, 12, 1000 + i));
    ASSERT_TRUE(later.Flush());
    const std::string before = ReadText(path);
    // The eight times 1000 to 1007 plus the two read back make ten entries, all faster than 9000,
    // so it gets place 0 and the next Flush writes the same bytes.
    EXPECT_EQ(later.Enter(Time(5, 12, 9000)).Place, 0);
    EXPECT_TRUE(later.Flush());
    EXPECT_EQ(ReadText(path), before);
}

TEST(BestTimesKeeper, AFileThatCannotBeWrittenLeavesTheOldOneAndSaysSo)
{
    TempFolder dir;
    const std::string path = dir / "bestzeiten.txt";
    BestTimesKeeper keeper(path);
    keeper.Enter(Time(5, 12, 8000));
    ASSERT_TRUE(keeper.Flush());
    // Takes write permission from the folder, so writing into it fails.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // A process that can write despite the permissions, such as one run as root, cannot test the
    // failure.
    if (::access(dir.path().c_str(), W_OK) == 0)
        GTEST_SKIP() << "running with rights to write everywhere";
    keeper.Enter(Time(5, 12, 7000));
    EXPECT_FALSE(keeper.Flush());
    // Read still gives only 8000, the list written before, so the failed write left the old file
    // as it was.
    EXPECT_EQ(Ms(keeper.Read()->Times.Of(5, 12)), std::vector<int>{8000});
}

TEST(EnterFinishedGame, ReportsTimePiecesAndTheBestTimeOfTheMotif)
{
    TempFolder dir;
    TestClock clock;
    GameState game(clock.source());
    const std::string motif = dir / "motiv.bmp";
    StartSmallGame(game, motif);
    // The game is marked finished and given its final time directly, without being played through.
    game.Finished = true;
    game.FinalMs = 754000;
    BestTimesKeeper keeper(dir / "bestzeiten.txt");

    // The date goes in as year-month-day; the report gives it back as day.month.year.
    const FinishedGameEntry first = EnterFinishedGame(game, keeper, "Anna", "2026-12-14");
    EXPECT_EQ(first.Report.PlayMs, 754000);
    EXPECT_EQ(first.Report.PieceCount, game.PieceCount);
    EXPECT_EQ(first.Report.Place, 1);
    EXPECT_EQ(first.Report.BestMs, 754000);
    EXPECT_EQ(first.Report.BestPlayer, "Anna");
    EXPECT_EQ(first.Report.BestDate, "14.12.2026");

    game.FinalMs = 800000;
    // A slower time ranks second, and the report's best time, player and date stay those of the
    // first entry.
    const FinishedGameEntry second = EnterFinishedGame(game, keeper, "Bert", "2026-12-15");
    EXPECT_EQ(second.Report.Place, 2);
    EXPECT_EQ(second.Report.BestMs, 754000);
    EXPECT_EQ(second.Report.BestPlayer, "Anna");

    auto read = keeper.Read();
    ASSERT_TRUE(read);
    // Without a known checksum, the list is keyed by the checksum of the motif file on disk, and
    // the entry stores the file name without its folder.
    const std::vector<BestTime> kept = read->Times.Of(MotifFileChecksum(motif), game.PieceCount);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].MotifName, "motiv.bmp");
    // A loaded game brings the checksum of its file.
    game.MotifChecksumKnown = true;
    game.MotifChecksum = 42;
    // With MotifChecksumKnown set, the stored checksum 42 picks a list of its own, so the time is
    // first there; an empty player name is accepted.
    EXPECT_EQ(EnterFinishedGame(game, keeper, "", "2026-12-15").Report.Place, 1);
}
