/*
 * Tests PlanCurveMerge, which fits a file's curve table into the game's table. It appends the
 * shapes the table lacks and builds a NewNumber map from file curve numbers to table numbers,
 * leaving the caller's table unchanged. RemapEdgeReference then applies that map to edge
 * references. The helpers make shapes that differ in one point only.
 */
#include "game/persistence/CurveMerge.h"

#include <gtest/gtest.h>

using namespace tesselino;

namespace {

// Sets two points of a curve record; equal tags give equal shapes, and different tags give
// different ones.
CurveRecord Shape(int tag)
{
    CurveRecord c;
    c.P[0] = {30, tag};
    c.P[13] = {220, 0};
    return c;
}

CurveTable Table(std::initializer_list<int> tags)
{
    CurveTable t;
    for (int tag : tags)
        t.Append(Shape(tag));
    return t;
}

constexpr int A = 1, B = 2, C = 3, D = 4;

}  // namespace

TEST(CurveMerge, AFileWithABCDIntoATableWithACDAppendsBAndRenumbers)
{
    const CurveTable table = Table({A, C, D});
    const CurveTable file = Table({A, B, C, D});
    const std::vector<PieceRecord> pieces = {{0, 2, 66, 0, 0, 0, 0}, {0, 0, 3, 68, 0, 1, 0}};
    auto plan = PlanCurveMerge(table, file, pieces);
    ASSERT_TRUE(plan) << plan.error();
    EXPECT_TRUE(plan->AddsCurves);
    EXPECT_EQ(plan->Table, Table({A, C, D, B}));
    // NewNumber is indexed by file curve number, with 0 mapped to 0: A stays 1, B becomes 4 at the
    // end, and C and D move to 2 and 3.
    EXPECT_EQ(plan->NewNumber, (std::vector<std::int32_t>{0, 1, 4, 2, 3}));
    // A reference above 64 names the curve 64 lower and keeps that offset: 66 is file curve 2 (B),
    // which becomes 4, so 66 maps to 68.
    const std::pair<int, int> expected[] = {{0, 0}, {1, 1},   {65, 65}, {2, 4},  {66, 68},
                                            {3, 2}, {67, 66}, {4, 3},   {68, 67}};
    for (auto [from, to] : expected)
        EXPECT_EQ(RemapEdgeReference(from, plan->NewNumber), to) << from;
}

TEST(CurveMerge, KnownCurvesInTheSameOrderChangeNothing)
{
    const CurveTable table = Table({A, B, C});
    auto plan = PlanCurveMerge(table, Table({A, B, C}), {});
    ASSERT_TRUE(plan);
    EXPECT_FALSE(plan->AddsCurves);
    EXPECT_EQ(plan->Table, table);
    for (int r : {0, 1, 2, 3, 65, 66, 67})
        EXPECT_EQ(RemapEdgeReference(r, plan->NewNumber), r);
}

TEST(CurveMerge, AShapeTwiceInTheTableTakesTheHigherNumber)
{
    auto plan = PlanCurveMerge(Table({A, B, A}), Table({A}), {});
    ASSERT_TRUE(plan);
    // Shape A sits at 1 and at 3; the file's curve 1 maps to 3.
    EXPECT_EQ(plan->NewNumber[1], 3);
}

TEST(CurveMerge, NumbersStayWhereEdgeReferencesCanNameThem)
{
    // A table of 70 curves whose shape A lies at 1 and 70: 70 cannot be named.
    CurveTable table = Table({A});
    for (int i = 2; i < 70; ++i)
        table.Append(Shape(100 + i));
    table.Append(Shape(A));
    const std::vector<PieceRecord> usesB = {{0, 2, 0, 0, 0, 0, 0}};
    auto plan = PlanCurveMerge(table, Table({A}), {});
    ASSERT_TRUE(plan);
    // Here the lower match 1 is chosen, because 70 is past what a reference can name.
    EXPECT_EQ(plan->NewNumber[1], 1);

    // A new shape would land at 71; the file is refused when a piece uses it.
    auto refused = PlanCurveMerge(table, Table({A, B}), usesB);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().message.find("curve 2"), std::string::npos);
    EXPECT_EQ(table.CurveCount(), 70);  // the caller's table is untouched
}
