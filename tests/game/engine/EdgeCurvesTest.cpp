/*
 * Checks curve loading and placement on a 250-unit edge. LoadEdgePoints gives 15 points per edge;
 * number 0, unknown numbers and numbers outside 1..127 give the straight edge, and adding 64
 * mirrors a curve. PlaceOutline turns the four sides clockwise round a cell into one closed run of
 * points, so neighbouring sides with plain and mirrored numbers meet on the same line. The table
 * tests cover Append's limit of 255, the 63 numbers that can be named, and Remove.
 */
#include "game/engine/EdgeCurves.h"

#include <gtest/gtest.h>

namespace tesselino {
namespace {

// A fresh table holding only the built-in pair.
CurveTable BuiltIn()
{
    CurveTable curves;
    InstallBuiltInCurves(curves);
    return curves;
}

TEST(EdgeCurves, BuiltInPairIsTwoCurvesEndingAtTheEdgeEnd)
{
    const CurveTable curves = BuiltIn();
    ASSERT_EQ(curves.CurveCount(), 2);
    // Curve 1 bulges to negative y at point 6 and curve 2 to positive y; point 14 is always the
    // edge end (250, 0).
    const EdgePoints tab = LoadEdgePoints(curves, 1);
    EXPECT_EQ(tab[6], (CurvePoint{110, -90}));
    EXPECT_EQ(tab[14], (CurvePoint{250, 0}));
    const EdgePoints blank = LoadEdgePoints(curves, 2);
    EXPECT_EQ(blank[6], (CurvePoint{80, 60}));
}

TEST(EdgeCurves, ReferenceZeroAndUnknownCurvesAreStraight)
{
    const CurveTable curves = BuiltIn();
    // The straight edge puts points 0..5 at the start, points 6..12 at the end, point 13 at 220
    // and point 14 at the end.
    const EdgePoints straight = LoadEdgePoints(curves, 0);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(straight[i], (CurvePoint{0, 0}));
    for (int i = 6; i < 13; ++i)
        EXPECT_EQ(straight[i], (CurvePoint{250, 0}));
    EXPECT_EQ(straight[13], (CurvePoint{220, 0}));
    EXPECT_EQ(straight[14], (CurvePoint{250, 0}));
    // 3 is past the two curves, 64 is the mirror of 0, 67 the mirror of a missing curve, 127 the
    // highest mirrored number, and 128 and negative values lie outside the range.
    for (std::int32_t r : {3, 64, 67, 127, 128, -1, -64})
        EXPECT_EQ(LoadEdgePoints(curves, r), straight) << r;
}

TEST(EdgeCurves, MirroredBuiltInTabIsTheSameShapeFlipped)
{
    const CurveTable curves = BuiltIn();
    const EdgePoints plain = LoadEdgePoints(curves, 1);
    // 65 is curve 1 with the mirror bit 64.
    const EdgePoints mirrored = LoadEdgePoints(curves, 65);
    EXPECT_EQ(mirrored[1], (CurvePoint{60, -20}));
    EXPECT_EQ(mirrored[6], (CurvePoint{110, 90}));
    EXPECT_EQ(mirrored[12], (CurvePoint{190, -20}));
    EXPECT_EQ(mirrored[14], (CurvePoint{250, 0}));
    // Since mirroring reverses the points and reflects x (see the next test), merely negating y
    // here shows the built-in tab is symmetric about the middle of the edge.
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(mirrored[i], (CurvePoint{plain[i].x, -plain[i].y})) << i;
}

TEST(EdgeCurves, MirrorReversesAnAsymmetricCurve)
{
    CurveTable curves;
    CurveRecord curve;
    // Points run from (5, 0) to (135, -13), so a reversed order is easy to tell apart.
    for (int i = 0; i < 14; ++i)
        curve.P[i] = {10 * i + 5, -i};
    curves.Append(curve);
    const EdgePoints mirrored = LoadEdgePoints(curves, 65);
    // Mirrored point i is stored point 13 - i with x reflected to 250 - x and y negated; for
    // example mirrored[0] comes from P[13] = (135, -13) and is (115, 13).
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(mirrored[i], (CurvePoint{250 - curve.P[13 - i].x, curve.P[13 - i].y * -1})) << i;
    EXPECT_EQ(mirrored[14], (CurvePoint{250, 0}));
}

TEST(EdgeCurves, PlaceSideTurnsEachSideClockwiseAroundTheCell)
{
    const CurveTable curves = BuiltIn();
    // Slot 0 is the start corner and each side fills 15 slots in turn: top 1..15, right 16..30,
    // bottom 31..45, left 46..60, each ending on its corner. The tab point (110, -90) turns to
    // (340, 110) on the right, (140, 340) on the bottom and (-90, 140) on the left.
    const OutlinePoints outline = PlaceOutline(curves, 1, 1, 1, 1);
    EXPECT_EQ(outline[0], (CurvePoint{0, 0}));
    // P6 = (110, -90) of the tab on each side, and each side's end corner.
    EXPECT_EQ(outline[1 + 6], (CurvePoint{110, -90}));
    EXPECT_EQ(outline[15], (CurvePoint{250, 0}));
    EXPECT_EQ(outline[16 + 6], (CurvePoint{340, 110}));  // 90 units beyond the right side
    EXPECT_EQ(outline[30], (CurvePoint{250, 250}));
    EXPECT_EQ(outline[31 + 6], (CurvePoint{140, 340}));
    EXPECT_EQ(outline[45], (CurvePoint{0, 250}));
    EXPECT_EQ(outline[46 + 6], (CurvePoint{-90, 140}));
    EXPECT_EQ(outline[60], (CurvePoint{0, 0}));
}

TEST(EdgeCurves, NeighboursWithPlainAndMirroredCurveShareTheSameLine)
{
    CurveTable curves;
    CurveRecord curve;
    for (int i = 0; i < 14; ++i)
        curve.P[i] = {17 * i + 3, (i % 3 - 1) * 40};
    curves.Append(curve);
    // Both ways round: plain curve on the first piece and mirrored on its neighbour, then the
    // reverse.
    for (const auto& [here, there] : {std::pair{1, 65}, std::pair{65, 1}}) {
        // Right side of a piece against the left side of its right neighbour.
        const OutlinePoints left = PlaceOutline(curves, 0, here, 0, 0);
        const OutlinePoints right = PlaceOutline(curves, 0, 0, 0, there);
        // The left side runs the other way: slot 16 + i meets slot 60 - i - 1 (+250 in x).
        for (int i = 0; i < 14; ++i) {
            // A right side runs down and the neighbour's left side runs up, so slot 16 + i meets
            // slot 59 - i shifted one cell (250) in x.
            const CurvePoint a = left[16 + i];
            const CurvePoint b = right[59 - i];
            EXPECT_EQ(a, (CurvePoint{b.x + 250, b.y})) << i;
        }
        // Bottom side of a piece against the top side of the piece below.
        const OutlinePoints upper = PlaceOutline(curves, 0, 0, here, 0);
        const OutlinePoints lower = PlaceOutline(curves, there, 0, 0, 0);
        for (int i = 0; i < 14; ++i) {
            // A bottom side runs right to left against the lower piece's top side, so slot 31 + i
            // meets slot 14 - i shifted 250 in y.
            const CurvePoint a = upper[31 + i];
            const CurvePoint b = lower[14 - i];
            EXPECT_EQ(a, (CurvePoint{b.x, b.y + 250})) << i;
        }
    }
}

TEST(EdgeCurves, FingerprintIsTheXorOfAllStoredCoordinates)
{
    CurveRecord curve;
    // A default record has all coordinates zero.
    EXPECT_EQ(CurveFingerprint(curve), 0u);
    curve.P[0] = {0x0F, 0xF0};
    curve.P[13] = {-1, 0x0F};
    // 0x0F ^ 0xF0 is 0xFF, -1 counts as 0xFFFFFFFF and gives 0xFFFFFF00, and the last 0x0F makes
    // 0xFFFFFF0F.
    EXPECT_EQ(CurveFingerprint(curve), 0xFFFFFF0Fu);
    const CurveTable curves = BuiltIn();
    EXPECT_NE(CurveFingerprint(curves[1]), CurveFingerprint(curves[2]));
}

TEST(CurveTable, AppendsUpTo255AndNamesAtMost63)
{
    CurveTable curves;
    // Append returns the new curve's number counted from 1; at 255 curves it returns 0 and adds
    // nothing.
    for (int c = 1; c <= 255; ++c)
        ASSERT_EQ(curves.Append(CurveRecord{}), c);
    EXPECT_EQ(curves.Append(CurveRecord{}), 0);
    EXPECT_EQ(curves.CurveCount(), 255);
    // NameableCount is capped at 63 however many curves are stored.
    EXPECT_EQ(curves.NameableCount(), 63);
}

TEST(CurveTable, RemoveMovesLaterCurvesUp)
{
    CurveTable curves;
    for (int c = 1; c <= 3; ++c) {
        CurveRecord curve;
        curve.P[0] = {c, c};
        curves.Append(curve);
    }
    // Removing curve 2 moves curve 3 into its place; Remove(5) lies past the count and changes
    // nothing.
    curves.Remove(2);
    ASSERT_EQ(curves.CurveCount(), 2);
    EXPECT_EQ(curves[2].P[0], (CurvePoint{3, 3}));
    curves.Remove(5);
    EXPECT_EQ(curves.CurveCount(), 2);
}

}  // namespace
}  // namespace tesselino
