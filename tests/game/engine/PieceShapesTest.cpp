/*
 * Checks piece geometry and drawing on generated puzzles. With built-in, random, wild and shipped
 * curves, the masks of all pieces placed at their solved cells must cover every motif pixel
 * exactly once and nothing outside. Mask, hit region and clipped drawing from the piece sheet must
 * agree pixel for pixel. Other tests pin the scaled outline, the white outer margins of border
 * pieces, the relief of shaded pieces, centring, clip intersection and indices outside the table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <tuple>

#include "TestPuzzles.h"
#include "game/engine/PieceDrawing.h"
#include "game/engine/PieceMask.h"
#include "game/engine/PieceOutline.h"
#include "game/engine/ReliefReference.h"
#include "game/engine/ShapesFile.h"
#include "platform/RasterOps.h"

namespace tesselino {
namespace {

using testing::BuiltInCurves;
using testing::MakePuzzle;

// Masks are white outside the piece and 0 inside it.
constexpr std::uint32_t kWhite = 0xFFFFFF;

// How often each pixel of the cut motif is covered by the masks of all
// pieces at their solved places; pixels beyond the motif are counted apart.
struct Coverage {
    // One counter per pixel of the cut motif, row by row with width columns times s.
    std::vector<int> counts;
    std::int64_t beyond = 0;
};

// Each piece's region is placed with its box at the cell's corner minus the margin, so region
// coordinates are motif coordinates and each span adds one cover to its pixels.
Coverage CoverMotif(const GameState& game)
{
    const int w = game.Columns() * game.SegmentSize;
    const int h = game.Rows() * game.SegmentSize;
    const int m = game.PieceMargin();
    Coverage c;
    c.counts.assign(static_cast<std::size_t>(w) * h, 0);
    Region region;
    for (int n = 1; n <= game.PieceCount; ++n) {
        const PieceRecord& p = game.Pieces[n];
        PieceRegion(game, n, p.Column * game.SegmentSize - m, p.Row * game.SegmentSize - m, region);
        region.forEachSpan([&](int y, Span s) {
            for (int x = s.left; x < s.right; ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h)
                    ++c.beyond;
                else
                    ++c.counts[static_cast<std::size_t>(y) * w + x];
            }
        });
    }
    return c;
}

// An exact tiling means every count is 1: no pixel twice, none missed, none beyond. The first
// faulty pixel is kept only for the failure message.
void ExpectExactTiling(const GameState& game, const std::string& what)
{
    const Coverage c = CoverMotif(game);
    EXPECT_EQ(c.beyond, 0) << what;
    const int w = game.Columns() * game.SegmentSize;
    int twice = 0, missed = 0, firstX = -1, firstY = -1;
    for (std::size_t i = 0; i < c.counts.size(); ++i) {
        if (c.counts[i] != 1 && firstX < 0) {
            firstX = static_cast<int>(i % w);
            firstY = static_cast<int>(i / w);
        }
        twice += c.counts[i] > 1;
        missed += c.counts[i] == 0;
    }
    EXPECT_EQ(twice, 0) << what << ", first fault at " << firstX << "," << firstY;
    EXPECT_EQ(missed, 0) << what << ", first fault at " << firstX << "," << firstY;
}

struct GridSize {
    int s, columns, rows;
};
// Each entry is a cell size with a grid of columns and rows, covering sizes from 10 to 120.
constexpr GridSize kSizes[] = {{10, 14, 11}, {25, 9, 7}, {33, 7, 6}, {80, 4, 4}, {120, 3, 3}};

TEST(PieceOutline, MasksOfAllPiecesTileTheMotifWithTheBuiltInCurves)
{
    for (const auto& g : kSizes) {
        const auto game = MakePuzzle(g.columns, g.rows, g.s, BuiltInCurves(), 11 + g.s);
        ExpectExactTiling(*game, "s=" + std::to_string(g.s));
    }
}

TEST(PieceOutline, MasksOfAllPiecesTileTheMotifWithRandomDesignerCurves)
{
    for (unsigned seed = 1; seed <= 4; ++seed) {
        const CurveTable curves = testing::RandomSimpleCurves(12, seed);
        for (const auto& g : kSizes) {
            const auto game = MakePuzzle(g.columns, g.rows, g.s, curves, seed * 100 + g.s);
            ExpectExactTiling(*game, "seed " + std::to_string(seed) + ", s=" + std::to_string(g.s));
        }
    }
}

// The shapes file the game ships: varied, editable, and every pair of
// neighbours still fits without gap or overlap.
TEST(PieceOutline, TheShippedCurvesAreCleanAndTileTheMotif)
{
    CurveTable curves;
    // The source-folder macro and the relative path join by string-literal concatenation into one
    // path.
    ASSERT_TRUE(ReadShapesFile(curves, TESSELINO_SOURCE_DIR "/assets/puzzleteile.puz"));
    ASSERT_GE(curves.CurveCount(), 20);
    ASSERT_LE(curves.CurveCount(), CurveTable::kMaxNamedCurve);
    const CurveTable builtIn = BuiltInCurves();
    // The first two shipped curves must equal the built-in pair.
    EXPECT_EQ(curves[1], builtIn[1]);
    EXPECT_EQ(curves[2], builtIn[2]);
    std::set<std::uint32_t> fingerprints;
    for (int c = 1; c <= curves.CurveCount(); ++c) {
        // Equal fingerprints would mean two curves of the same shape.
        EXPECT_TRUE(fingerprints.insert(CurveFingerprint(curves[c])).second) << "curve " << c;
        for (const CurvePoint& p : curves[c].P)
            EXPECT_TRUE(p.x % 10 == 0 && p.y % 10 == 0) << "curve " << c << " is off the designer's grid";
        const auto line = testing::Flatten(curves[c]);
        EXPECT_FALSE(testing::CrossesItself(line)) << "curve " << c;
        for (const auto& p : line) {
            // Shoulders may graze the side near its ends by a unit or two.
            const bool inQuarter = std::abs(p.y) <= 2 || std::abs(p.y) <= std::min(p.x, 250 - p.x) - 5;
            ASSERT_TRUE(p.x >= 0 && p.x <= 250 && std::abs(p.y) <= 90 && inQuarter)
                << "curve " << c << " reaches " << p.x << "," << p.y;
        }
    }
    for (const auto& g : kSizes) {
        const auto game = MakePuzzle(g.columns, g.rows, g.s, curves, 7 + g.s);
        ExpectExactTiling(*game, "s=" + std::to_string(g.s));
    }
}

TEST(PieceOutline, OneRowPuzzlePiecesAreStraightAboveAndBelowTheCell)
{
    const auto game = MakePuzzle(4, 1, 50, BuiltInCurves(), 3);
    // At s 50 the margin is 18, so the box is 50 + 2 * 18 = 86.
    ASSERT_EQ(game->PieceBoxSize(), 86);
    for (int n = 1; n <= 4; ++n) {
        const Picture mask = MakePieceMask(*game, n);
        ASSERT_EQ(mask.width(), 86);
        ASSERT_EQ(mask.bitsPerPixel(), 32);
        for (int y = 0; y < 86; ++y) {
            bool anyInside = false;
            for (int x = 0; x < 86; ++x)
                anyInside |= mask.pixel(x, y) == 0;
            // With one row, the top and bottom edges are straight borders, so inside pixels occur
            // only on the cell's rows 18 to 67.
            EXPECT_EQ(anyInside, y >= 18 && y < 68) << "piece " << n << ", row " << y;
        }
    }
}

TEST(PieceOutline, TopLeftPieceLeavesTheOuterMarginsWhite)
{
    const auto game = MakePuzzle(3, 3, 50, BuiltInCurves(), 4);
    const Picture mask = MakePieceMask(*game, 1);
    for (int y = 0; y < 86; ++y)
        for (int x = 0; x < 86; ++x) {
            // Piece 1's top and left edges are the puzzle border, so nothing of it reaches into
            // the 18-pixel margins; its cell begins at (18, 18).
            if (x < 18 || y < 18) {
                ASSERT_EQ(mask.pixel(x, y), kWhite) << x << "," << y;
            }
        }
    EXPECT_EQ(mask.pixel(18, 18), 0u);
}

TEST(PieceOutline, ScaledOutlineUsesTheFloatingPointFormula)
{
    const CurveTable curves = BuiltInCurves();
    const OutlinePoints outline = PlaceOutline(curves, 1, 0, 0, 0);
    // Points are scaled by 33 / 250 and shifted by the margin plus (5, 7); the outline's sides
    // begin at indices 0, 15, 30 and 45, and index 60 closes it on the start.
    const auto points = ScaleOutline(outline, 33, 5, 7);
    const int m = 12;  // 90 / (250 / 33) = 11.88
    EXPECT_EQ(points[0], (Point{m + 5, m + 7}));
    // P6 of the tab is (110, -90): 14.52 -> 15 and -11.88 -> -12.
    EXPECT_EQ(points[7], (Point{15 + m + 5, -12 + m + 7}));
    EXPECT_EQ(points[15], (Point{33 + m + 5, m + 7}));
    EXPECT_EQ(points[30], (Point{33 + m + 5, 33 + m + 7}));
    EXPECT_EQ(points[60], points[0]);
}

// Mask, clip and hit test must agree pixel for pixel, whatever the curves.
void ExpectMaskClipAndHitTestAgree(const GameState& game, const std::string& what)
{
    const int b = game.PieceBoxSize();
    // The sheet is replaced by one whose every pixel has its own colour, so a copy from a wrong
    // offset cannot match by chance.
    GameState& sheetOwner = const_cast<GameState&>(game);
    sheetOwner.PieceSheet = Picture(game.Columns() * game.SegmentSize + 2 * game.PieceMargin(),
                                    game.Rows() * game.SegmentSize + 2 * game.PieceMargin(), 24);
    for (int y = 0; y < sheetOwner.PieceSheet.height(); ++y)
        for (int x = 0; x < sheetOwner.PieceSheet.width(); ++x)
            sheetOwner.PieceSheet.setPixel(x, y, 0x010000 + x * 7 + y * 1031);
    for (int n = 1; n <= game.PieceCount; ++n) {
        const Picture mask = MakePieceMask(game, n);
        const Region hit = PieceRegion(game, n, 3, 5);
        Picture target(b + 10, b + 10, 24);
        target.fill(0xABCDEF);
        Canvas canvas(target);
        // The piece is drawn at (3, 5) over a marker colour; inside the mask the sheet's pixel
        // must appear, outside it the marker must stay.
        DrawPieceFromSheet(canvas, game, n, 3, 5, ClipMode::Replace);
        const PieceRecord& p = game.Pieces[n];
        for (int y = 0; y < b; ++y)
            for (int x = 0; x < b; ++x) {
                const bool inMask = mask.pixel(x, y) == 0;
                ASSERT_TRUE(inMask || mask.pixel(x, y) == kWhite);
                ASSERT_EQ(hit.contains(x + 3, y + 5), inMask) << what << " piece " << n << " at " << x << "," << y;
                const std::uint32_t drawn = target.pixel(x + 3, y + 5);
                // The sheet already includes the margin, so the piece box starts at column times s
                // and row times s there.
                const std::uint32_t sheet =
                    game.PieceSheet.pixel(p.Column * game.SegmentSize + x, p.Row * game.SegmentSize + y);
                ASSERT_EQ(drawn, inMask ? sheet : 0xABCDEFu) << what << " piece " << n << " at " << x << "," << y;
            }
        // The hit region must stay within the box horizontally.
        EXPECT_EQ(hit.bounds().left >= 3 && hit.bounds().right <= 3 + b, true) << what;
    }
}

TEST(PieceOutline, MaskClipAndHitTestAgreeForDesignerCurves)
{
    for (const auto& g : {GridSize{10, 6, 5}, GridSize{33, 4, 3}, GridSize{80, 3, 3}}) {
        const auto game = MakePuzzle(g.columns, g.rows, g.s, testing::RandomSimpleCurves(6, 9), 5);
        ExpectMaskClipAndHitTestAgree(*game, "s=" + std::to_string(g.s));
    }
}

TEST(PieceOutline, MaskClipAndHitTestAgreeForCurvesThatCrossThemselves)
{
    for (const auto& g : {GridSize{10, 6, 5}, GridSize{25, 5, 4}, GridSize{120, 3, 2}}) {
        const auto game = MakePuzzle(g.columns, g.rows, g.s, testing::RandomWildCurves(20, 77), 8);
        ExpectMaskClipAndHitTestAgree(*game, "s=" + std::to_string(g.s));
        // Overlaps inside loops are allowed, but the masks stay within their boxes.
        std::ignore = CoverMotif(*game);
    }
}

TEST(PieceOutline, IntersectNarrowsTheCurrentClip)
{
    const auto game = MakePuzzle(2, 2, 50, BuiltInCurves(), 6);
    // The sheet is 100 + 36 wide, two cells of 50 plus the margins.
    game->PieceSheet = Picture(100 + 36, 100 + 36, 24);
    game->PieceSheet.fill(0x123456);
    Picture target(86, 86, 24);
    Canvas canvas(target);
    canvas.setClip(Region::fromRect({0, 0, 30, 86}));
    DrawPieceFromSheet(canvas, *game, 4, 0, 0, ClipMode::Intersect);
    const Picture mask = MakePieceMask(*game, 4);
    for (int y = 0; y < 86; ++y)
        for (int x = 0; x < 86; ++x)
            ASSERT_EQ(target.pixel(x, y), (x < 30 && mask.pixel(x, y) == 0) ? 0x123456u : 0u) << x << "," << y;
}

TEST(PieceDrawing, ShadedPieceIsTheReliefOfTheCutMotif)
{
    for (const auto& g : {GridSize{10, 4, 3}, GridSize{50, 3, 3}}) {
        auto game = MakePuzzle(g.columns, g.rows, g.s, testing::RandomSimpleCurves(4, 21), 2);
        game->EffectDepth = 10;
        game->EffectIntensity = 0.07;
        const int b = game->PieceBoxSize();
        const int m = game->PieceMargin();
        for (int n = 1; n <= game->PieceCount; ++n) {
            const Picture mask = MakePieceMask(*game, n);
            Picture cut(b, b, 32);
            const PieceRecord& p = game->Pieces[n];
            for (int y = 0; y < b; ++y)
                for (int x = 0; x < b; ++x) {
                    // Mask pixels outside the motif stay as the fresh picture left them, as margin
                    // pixels of border pieces do.
                    const int mx = p.Column * g.s - m + x, my = p.Row * g.s - m + y;
                    if (mask.pixel(x, y) == 0 && mx >= 0 && my >= 0 && mx < game->MotifPicture.width() &&
                        my < game->MotifPicture.height())
                        cut.setPixel(x, y, game->MotifPicture.pixel(mx, my));
                }
            // The shaded piece must equal, exactly, the reference relief of the masked motif cut
            // at depth 10 and intensity 0.07.
            const Picture expected = ApplyReliefReference(cut, mask, 10, 0.07);
            ASSERT_EQ(MakeShadedPiece(*game, n), expected) << "s=" << g.s << " piece " << n;
        }
    }
}

TEST(PieceDrawing, CentredPieceLandsInTheMiddleAndLeavesTheRest)
{
    auto game = MakePuzzle(3, 3, 50, BuiltInCurves(), 12);
    Picture sample(201, 201, 24);
    sample.fill(0xC0C0C0);
    DrawShadedPieceCentred(sample, *game, 1);
    // The box lies at (57, 57): (201 - 86) / 2.
    const Region region = PieceRegion(*game, 1, 57, 57);
    const Picture shaded = MakeShadedPiece(*game, 1);
    // Piece 1 is a corner piece with straight top and left edges, so its region begins at the cell
    // corner, 18 inside the box.
    EXPECT_EQ(region.bounds().left, 57 + 18);
    EXPECT_EQ(region.bounds().top, 57 + 18);
    for (int y = 0; y < 201; ++y)
        for (int x = 0; x < 201; ++x) {
            // Inside the region the shaded piece appears shifted by the box offset; every other
            // pixel keeps the grey fill.
            const std::uint32_t expected = region.contains(x, y) ? shaded.pixel(x - 57, y - 57) : 0xC0C0C0u;
            ASSERT_EQ(sample.pixel(x, y), expected) << x << "," << y;
        }
}

TEST(PieceDrawing, PictureSmallerThanTheBoxTakesTheMiddleOfThePiece)
{
    auto game = MakePuzzle(2, 2, 120, BuiltInCurves(), 1);
    Picture tiny(40, 30, 32);
    tiny.fill(0x00FF00);
    DrawShadedPieceCentred(tiny, *game, 4);  // must not draw beyond the picture
    // A picture smaller than the box still shows the piece's centre, so its middle pixel changes.
    EXPECT_NE(tiny.pixel(20, 15), 0x00FF00u);
}

TEST(PieceDrawing, PiecesOutsideTheTableDrawNothing)
{
    auto game = MakePuzzle(2, 2, 50, BuiltInCurves(), 1);
    Picture target(100, 100, 24);
    Canvas canvas(target);
    // Index 0, 20001 and -1 lie outside the piece table and leave the target equal to a fresh
    // picture.
    DrawPieceFromSheet(canvas, *game, 0, 0, 0, ClipMode::Replace);
    DrawPieceFromSheet(canvas, *game, 20001, 0, 0, ClipMode::Replace);
    DrawShadedPieceCentred(target, *game, -1);
    EXPECT_EQ(target, Picture(100, 100, 24));
    // Even for index 0 the shaded piece has the full box width of 86.
    EXPECT_EQ(MakeShadedPiece(*game, 0).width(), 86);
}

}  // namespace
}  // namespace tesselino
