/*
 * Checks that RenderAllPieces fills game.PieceSheet with the pixels of PlainSheet, which shades
 * each piece on its own and copies it through its outline region. It also checks that the
 * reference relief, any thread count and tabs reaching beyond the box give the same bytes. Other
 * tests cover the white margin and the progress reports sent through the dialogs. Prepare fixes
 * every seed, so two games built with the same arguments are identical and can be compared.
 */
#include "game/engine/RenderAllPieces.h"

#include <gtest/gtest.h>

#include "game/engine/BuildPieceRecords.h"
#include "game/engine/EdgeCurves.h"
#include "game/engine/GameState.h"
#include "game/engine/PieceDrawing.h"
#include "game/engine/PieceOutline.h"
#include "game/engine/RandomGenerator.h"
#include "platform/RasterOps.h"
#include "support/ScriptedDialogs.h"

using namespace tesselino;

namespace {

// The motif colours come from seed 4 and the piece records from seed 8. This is why a second
// Prepare with the same arguments builds the same game.
void Prepare(GameState& game, int columns, int rows, int s, int depth, double intensity, int bitsPerPixel = 24)
{
    InstallBuiltInCurves(game.Curves);
    game.SegmentSize = s;
    game.EffectDepth = depth;
    game.EffectIntensity = intensity;
    game.MotifPicture = Picture(columns * s, rows * s, bitsPerPixel);
    RandomGenerator colours(4);
    for (int y = 0; y < rows * s; ++y)
        for (int x = 0; x < columns * s; ++x)
            game.MotifPicture.setPixel(x, y, static_cast<std::uint32_t>(colours.random(1 << 24)));
    RandomGenerator random(8);
    ASSERT_TRUE(BuildPieceRecords(game, random));
}

// The sheet as plainly described: each piece shaded on its own and copied
// through its outline traced at its place.
Picture PlainSheet(const GameState& game)
{
    const int s = game.SegmentSize, m = game.PieceMargin(), b = game.PieceBoxSize();
    // The sheet is the motif size plus a margin m on each side, starts white and stays 24-bit.
    Picture sheet(game.Columns() * s + 2 * m, game.Rows() * s + 2 * m, 24);
    sheet.fill(0xFFFFFF);
    for (int n = 1; n <= game.PieceCount; ++n) {
        const Picture piece = MakeShadedPiece(game, n);
        // Pieces are numbered from 1. Each b by b box is placed at the cell's corner Column * s,
        // Row * s and clipped by the outline traced there. Where outlines overlap, a later piece
        // overwrites an earlier one.
        const int x = game.Pieces[n].Column * s, y = game.Pieces[n].Row * s;
        const Region clip = PieceRegion(game, n, x, y);
        copyBlock(sheet, x, y, b, b, piece, 0, 0, RasterOp::Copy, &clip);
    }
    return sheet;
}

}  // namespace

TEST(RenderAllPieces, GivesThePixelsOfThePlainPieceByPieceWay)
{
    struct Case {
        int columns, rows, s, depth;
        double intensity;
        int bitsPerPixel;
    };
    for (const Case c : {Case{6, 4, 20, 3, 0.05, 24}, Case{3, 3, 50, 10, 0.1, 32}, Case{8, 2, 10, 1, 0.02, 24}}) {
        GameState game;
        Prepare(game, c.columns, c.rows, c.s, c.depth, c.intensity, c.bitsPerPixel);
        tesselino::testing::ScriptedDialogs quiet;
        ASSERT_TRUE(RenderAllPieces(game, quiet));
        // The 32-bit case must still yield a 24-bit sheet.
        EXPECT_EQ(game.PieceSheet.bitsPerPixel(), 24);
        EXPECT_EQ(game.PieceSheet, PlainSheet(game)) << c.s << " " << c.depth;

        GameState reference;
        Prepare(reference, c.columns, c.rows, c.s, c.depth, c.intensity, c.bitsPerPixel);
        // The same game rendered with the reference relief must match the fast relief's sheet
        // exactly.
        ASSERT_TRUE(RenderAllPieces(reference, quiet, {ReliefMethod::Reference}));
        EXPECT_EQ(reference.PieceSheet, game.PieceSheet);
    }
}

TEST(RenderAllPieces, TheMarginStaysWhite)
{
    GameState game;
    Prepare(game, 4, 3, 25, 2, 0.02);
    tesselino::testing::ScriptedDialogs quiet;
    ASSERT_TRUE(RenderAllPieces(game, quiet));
    const int m = game.PieceMargin();  // 9
    const Picture& sheet = game.PieceSheet;
    // Four columns of 25 pixels give 100, plus the margin on both sides.
    ASSERT_EQ(sheet.width(), 100 + 2 * m);
    for (int x = 0; x < sheet.width(); ++x) {
        // Rows m - 1 and height - m are the innermost margin rows at the top and bottom.
        EXPECT_EQ(sheet.pixel(x, m - 1), 0xFFFFFFu);
        EXPECT_EQ(sheet.pixel(x, sheet.height() - m), 0xFFFFFFu);
    }
    // The first pixel past the margin is covered by a piece.
    EXPECT_NE(sheet.pixel(m, m), 0xFFFFFFu);
}

TEST(RenderAllPieces, TabsBeyondTheBoxAndTheMotifAreClippedLikeBlockCopies)
{
    GameState game;
    Prepare(game, 3, 2, 30, 2, 0.05);
    // Curve 1 reaches 400 units out and 300 back in: beyond the box and the picture.
    game.Curves[1].P[6] = {110, -400};
    game.Curves[1].P[7] = {140, 300};
    tesselino::testing::ScriptedDialogs quiet;
    ASSERT_TRUE(RenderAllPieces(game, quiet));
    // The sheet must still equal the piece-by-piece copy, whose copyBlock clips whatever falls
    // outside the box or the motif.
    EXPECT_EQ(game.PieceSheet, PlainSheet(game));
}

// Every thread count gives the sheet of one thread, byte for byte: several
// seeds and sizes, the reference relief, and overlapping outlines, where the
// order in which pieces reach the sheet decides.
TEST(RenderAllPieces, AnyNumberOfThreadsGivesTheBytesOfOne)
{
    struct Case {
        int columns, rows, s, depth;
        ReliefMethod relief;
        bool overlapping;
    };
    const Case cases[] = {
        {40, 30, 10, 10, ReliefMethod::Fast, false},    {23, 17, 14, 2, ReliefMethod::Fast, false},
        {9, 7, 40, 4, ReliefMethod::Fast, false},       {2, 2, 60, 10, ReliefMethod::Fast, false},
        {12, 9, 12, 3, ReliefMethod::Reference, false}, {14, 11, 20, 5, ReliefMethod::Fast, true},
    };
    for (const Case& c : cases)
        for (std::uint64_t seed : {1u, 77u}) {
            const auto render = [&](int threads) {
                GameState game;
                Prepare(game, c.columns, c.rows, c.s, c.depth, 0.06);
                RandomGenerator random(seed);
                // The records are rebuilt with the case's seed, replacing those from Prepare's
                // fixed seed.
                EXPECT_TRUE(BuildPieceRecords(game, random));
                // The far-reaching curves are set after the records are built and before
                // rendering, so they change only the outlines.
                if (c.overlapping) {
                    // Tabs reaching far beyond the box into the neighbours' pieces.
                    game.Curves[1].P[6] = {110, -400};
                    game.Curves[1].P[7] = {140, 300};
                }
                tesselino::testing::ScriptedDialogs quiet;
                EXPECT_TRUE(RenderAllPieces(game, quiet, {c.relief, threads}));
                return std::move(game.PieceSheet);
            };
            const Picture one = render(1);
            for (int threads : {2, 3, 8})
                ASSERT_TRUE(render(threads) == one)
                    << c.columns << "x" << c.rows << " s=" << c.s << " seed " << seed << " threads " << threads;
        }
}

// With threads the caller reports what the workers reached: always the first
// step and the last, steps of ten in between in order, then the close.
TEST(RenderAllPieces, ProgressFromThreadsKeepsTheFirstAndLastStep)
{
    for (int threads : {1, 2, 8}) {
        GameState game;
        // 17 columns by 9 rows give 153 pieces, so the reports run from piece 10 to piece 150 in
        // steps of ten.
        Prepare(game, 17, 9, 10, 2, 0.02);  // 153 pieces
        tesselino::testing::ScriptedDialogs dialogs;
        ASSERT_TRUE(RenderAllPieces(game, dialogs, {ReliefMethod::Fast, threads}));
        const auto& reports = dialogs.progress;
        ASSERT_GE(reports.size(), 3u) << threads;
        EXPECT_EQ(reports.front().text, "Erzeuge Teil 10 von 153");
        EXPECT_EQ(reports[reports.size() - 2].text, "Erzeuge Teil 150 von 153");
        EXPECT_DOUBLE_EQ(reports[reports.size() - 2].fraction, 150.0 / 153);
        // The final report has empty text and closes the progress.
        EXPECT_EQ(reports.back().text, "");
        int last = 0;
        for (std::size_t i = 0; i + 1 < reports.size(); ++i) {
            // Reads the piece number after the fixed prefix of each report except the closing one.
            const int n = std::stoi(reports[i].text.substr(std::string("Erzeuge Teil ").size()));
            EXPECT_TRUE(n % 10 == 0 && n > last) << reports[i].text;
            last = n;
        }
        if (threads == 1) {
            // One thread reports all fifteen steps 10, 20, ..., 150 plus the close.
            EXPECT_EQ(reports.size(), 16u);  // every tenth piece, then the close
        }
    }
}
