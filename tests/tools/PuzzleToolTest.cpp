// Runs the built puzzle-tool and checks its files, output and exit status.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/engine/CurveTable.h"
#include "game/engine/EdgeCurves.h"
#include "game/engine/GameState.h"
#include "game/engine/ShapesFile.h"
#include "game/persistence/LoadGameFromFile.h"
#include "platform/BitmapFile.h"
#include "platform/FileBytes.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

using namespace tesselino;
using tesselino::testing::TempFolder;

namespace {

// status stays -1 when the tool did not exit normally.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Wraps the text in single quotes for the shell and writes each inner quote as '\'', so it's
// becomes 'it'\''s'. This lets umlauts, spaces and double quotes reach the tool unchanged.
std::string Quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class PuzzleTool : public ::testing::Test {
protected:
    // Runs before every test: a shapes file from the built-in curves and a 100 x 80 motif whose
    // pixels vary with x and y.
    void SetUp() override
    {
        CurveTable curves;
        InstallBuiltInCurves(curves);
        ASSERT_TRUE(WriteShapesFile(curves, shapes));
        Picture motif(100, 80, 24);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x)
                motif.setPixel(x, y, static_cast<std::uint32_t>((x * 2) | (y * 3) << 8 | 0x300000));
        ASSERT_TRUE(WriteBitmapFile(motifPath, motif, 24));
    }

    // Each argument is quoted on its own. stdout and stderr go to the same two files on every
    // call, so a run's output replaces the previous run's.
    ToolRun run(const std::vector<std::string>& args)
    {
        std::string command = Quote(std::string(TESSELINO_BIN_DIR) + "/puzzle-tool");
        for (const std::string& a : args)
            command += " " + Quote(a);
        const std::string out = dir / "stdout", err = dir / "stderr";
        command += " >" + Quote(out) + " 2>" + Quote(err);
        ToolRun r;
        const int raw = std::system(command.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = Slurp(out);
        r.err = Slurp(err);
        return r;
    }

    // Size 20 on the 100 x 80 motif gives 5 x 4 = 20 pieces, and the fixed seed makes two calls
    // with the same extras give the same game; extra options are appended after the fixed ones.
    ToolRun makeGame(const std::string& game, std::vector<std::string> extra = {})
    {
        std::vector<std::string> args = {"new", motifPath, "-o", game,       "--size",
                                         "20",  "--seed",  "7",  "--shapes", shapes};
        args.insert(args.end(), extra.begin(), extra.end());
        return run(args);
    }

    TempFolder dir;
    std::string shapes = dir / "puzzleteile.puz";
    std::string motifPath = dir / "motiv.bmp";
};

}  // namespace

TEST_F(PuzzleTool, HelpAndUsageErrors)
{
    ToolRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("puzzle-tool new MOTIV"), std::string::npos);

    // Each of these calls is refused before any file is read: no command, an unknown command, a
    // missing -o or --piece, a size of 9, a depth that is not a number, the wrong number of files,
    // or an option the command lacks.
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"frobnicate"},
        {"new", motifPath},  // no -o
        {"new", motifPath, "-o", dir / "x.ppl", "--size", "9"},
        {"new", motifPath, "-o", dir / "x.ppl", "--depth", "zwei"},
        {"info"},
        {"info", "a.ppl", "b.ppl"},
        {"info", "a.ppl", "--quick"},
        {"mask", "a.ppl", "-o", dir / "m.bmp"},  // no --piece
        {"new", motifPath, "-o"},
    };
    for (const auto& args : wrong) {
        ToolRun r = run(args);
        // The message names the command and the argument count, so a failing case can be found in
        // the list.
        EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args[0]) << " " << args.size();
        EXPECT_NE(r.err.find("Aufruf"), std::string::npos);
    }
}

TEST_F(PuzzleTool, BenchCanMeasureLoadingOnePicture)
{
    const ToolRun r = run({"bench", "--quick", "--picture", motifPath});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("load 100 x 80 as a 100 x 80 motif"), std::string::npos) << r.out;
    // A picture that does not exist is a failed run (1), not a usage error (2).
    EXPECT_EQ(run({"bench", "--picture", dir / "fehlt.jpg"}).status, 1);
}

TEST_F(PuzzleTool, NewWithASeedIsReproducibleAndInfoDescribesIt)
{
    const std::string a = dir / "a.ppl", b = dir / "b.ppl";
    // The umlaut and the quotes in the player and comment check that the text is carried through
    // the shell and the file unchanged.
    ToolRun made = makeGame(
        a, {"--depth", "3", "--intensity", "4", "--player", "Jürgen", "--comment", "Zum \"Testen\"", "--preview"});
    ASSERT_EQ(made.status, 0) << made.err;
    ASSERT_EQ(makeGame(b, {"--depth", "3", "--intensity", "4", "--player", "Jürgen", "--comment", "Zum \"Testen\"",
                           "--preview"})
                  .status,
              0);
    const auto bytesA = ReadFileBytes(a);
    const auto bytesB = ReadFileBytes(b);
    ASSERT_TRUE(bytesA && bytesB);
    // The two files must match byte for byte, preview included, so nothing in a new game may
    // depend on the time or on chance beyond the seed.
    EXPECT_EQ(*bytesA, *bytesB);

    ToolRun info = run({"info", a});
    ASSERT_EQ(info.status, 0) << info.err;
    // A new game has all 20 pieces in the store and none on the field, no elapsed time, and no
    // embedded motif unless --embed-motif is given; the quotes in the comment come back escaped.
    for (const char* field :
         {"\"Version\": 2", "\"PlayerName\": \"Jürgen\"", "\"Comment\": \"Zum \\\"Testen\\\"\"",
          "\"CommentIncluded\": true", "\"ShowCommentOnLoad\": false", "\"SegmentSize\": 20", "\"EffectDepth\": 3",
          "\"EffectIntensityPercent\": 4", "\"PieceCount\": 20", "\"StoreCount\": 20", "\"FieldCount\": 0",
          "\"PreviewIncluded\": true", "\"MotifIncluded\": false", "\"ElapsedMs\": 0", "\"CurveCount\": 2",
          "\"MotifWidth\": 100", "\"MotifHeight\": 80", "\"MotifChecksum\": "})
        EXPECT_NE(info.out.find(field), std::string::npos) << field << "\n" << info.out;
    // Without an embedded motif the game keeps the motif's path instead.
    EXPECT_NE(info.out.find("\"MotifPath\": \"" + motifPath + "\""), std::string::npos) << info.out;
}

TEST_F(PuzzleTool, NewRefusesWhatTheDialogRefuses)
{
    // A bitmap that says it is 40000 pixels wide: beyond what can be read,
    // and the tool says so rather than naming the motif limit.
    std::vector<std::uint8_t> huge = WriteBitmap(Picture(4, 4, 24), 24);
    // In a BMP header the width starts at byte 18, stored little-endian, so these two bytes make
    // the width 0x9C40 = 40000.
    huge[18] = 0x40, huge[19] = 0x9C;
    ASSERT_TRUE(WriteFileAtomically(dir / "gross.bmp", huge));
    ToolRun tooLarge = run({"new", dir / "gross.bmp", "-o", dir / "x.ppl", "--shapes", shapes});
    EXPECT_EQ(tooLarge.status, 1);
    EXPECT_NE(tooLarge.err.find("Das Bild ist zu groß: Tesselino liest Bilder bis 30000 x 30000 Pixel."),
              std::string::npos)
        << tooLarge.err;

    // A segment of 60 does not fit enough pieces into the 100 x 80 motif; this is a range error
    // with exit 1, unlike the usage error for --size 9.
    ToolRun fewPieces = run({"new", motifPath, "-o", dir / "x.ppl", "--size", "60", "--shapes", shapes});
    EXPECT_EQ(fewPieces.status, 1);
    EXPECT_NE(fewPieces.err.find("außerhalb des gültigen Bereichs"), std::string::npos);

    ToolRun noMotif = run({"new", dir / "fehlt.jpg", "-o", dir / "x.ppl", "--shapes", shapes});
    EXPECT_EQ(noMotif.status, 1);
    EXPECT_NE(noMotif.err.find("Bitte wählen Sie ein Motiv aus!"), std::string::npos);
    // None of the three refusals leaves a game file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "x.ppl"));
}

TEST_F(PuzzleTool, InfoRefusesADamagedFileWithTheReason)
{
    const std::string game = dir / "g.ppl";
    ASSERT_EQ(makeGame(game, {"--embed-motif"}).status, 0);
    auto bytes = ReadFileBytes(game);
    ASSERT_TRUE(bytes);
    // Cutting off the last byte makes the file end before the records it announces.
    bytes->resize(bytes->size() - 1);
    ASSERT_TRUE(WriteFileAtomically(game, *bytes));
    ToolRun info = run({"info", game});
    EXPECT_EQ(info.status, 1);
    EXPECT_NE(info.err.find("ends before the end of its curve records"), std::string::npos) << info.err;
    // A refused file prints nothing on stdout, so no partial description reaches a reader of the
    // output.
    EXPECT_TRUE(info.out.empty());
}

TEST_F(PuzzleTool, SheetWritesThePictureTheLoadRenders)
{
    const std::string game = dir / "g.ppl", sheet = dir / "sheet.bmp";
    ASSERT_EQ(makeGame(game, {"--embed-motif"}).status, 0);
    // Removing the motif file shows that the sheet comes from the copy inside the game.
    std::filesystem::remove(motifPath);  // the embedded copy is enough
    ToolRun r = run({"sheet", game, "-o", sheet, "--shapes", shapes});
    ASSERT_EQ(r.status, 0) << r.err;

    GameState state;
    tesselino::testing::ScriptedDialogs dialogs;
    ASSERT_EQ(LoadGameFromFile(state, dialogs, game).Outcome, LoadOutcome::Loaded);
    auto written = ReadBitmapFile(sheet);
    ASSERT_TRUE(written) << written.error().message;
    EXPECT_EQ(written->bitsPerPixel(), 24);
    EXPECT_EQ(written->width(), 100 + 2 * 7);  // s = 20: m = 7
    EXPECT_EQ(written->height(), 80 + 2 * 7);
    // The tool's sheet must equal, pixel for pixel, the sheet the game's loader renders for the
    // same file.
    EXPECT_EQ(*written, state.PieceSheet);
}

TEST_F(PuzzleTool, SheetFailsWhenTheMotifIsGone)
{
    const std::string game = dir / "g.ppl";
    // No --embed-motif here, so once the motif file is deleted the game has no picture to cut.
    ASSERT_EQ(makeGame(game).status, 0);
    std::filesystem::remove(motifPath);
    ToolRun r = run({"sheet", game, "-o", dir / "sheet.bmp", "--shapes", shapes});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Motiv"), std::string::npos);
    // The failed run leaves no half-written sheet.
    EXPECT_FALSE(std::filesystem::exists(dir / "sheet.bmp"));
}

TEST_F(PuzzleTool, MaskIsBlackInsideWhiteOutside)
{
    const std::string game = dir / "g.ppl", mask = dir / "mask.bmp";
    ASSERT_EQ(makeGame(game).status, 0);
    ToolRun r = run({"mask", game, "--piece", "1", "-o", mask});
    ASSERT_EQ(r.status, 0) << r.err;
    auto picture = ReadBitmapFile(mask);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->bitsPerPixel(), 24);
    ASSERT_EQ(picture->width(), 34);  // b = 20 + 2 * 7
    ASSERT_EQ(picture->height(), 34);
    // Piece 1 has straight top and left sides: its cell's top-left corner is
    // inside, the box corner outside.
    EXPECT_EQ(picture->pixel(0, 0), 0xFFFFFFu);
    // With a margin of 7, (7, 7) is the corner of the piece's cell and (7, 6) lies one row above
    // its straight top side.
    EXPECT_EQ(picture->pixel(7, 7), 0u);
    EXPECT_EQ(picture->pixel(7, 6), 0xFFFFFFu);
    // The mask holds only pure black and pure white, with no blended edge pixels.
    for (int y = 0; y < 34; ++y)
        for (int x = 0; x < 34; ++x)
            ASSERT_TRUE(picture->pixel(x, y) == 0 || picture->pixel(x, y) == 0xFFFFFF);

    // The game has 20 pieces, so piece 21 is refused with exit 1.
    EXPECT_EQ(run({"mask", game, "--piece", "21", "-o", mask}).status, 1);
}
