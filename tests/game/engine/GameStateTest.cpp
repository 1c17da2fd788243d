/*
 * Checks the start values of GameState, the grid taken from the motif size and segment size, the
 * piece number to cell mapping, the field and store tables numbered from 1, the play clock driven
 * by a tick source, and the picture sizes CreatePictures makes. PieceGeometry tests give the
 * margin and box size as functions of the cell side. The clock tests inject their own tick source,
 * so they never wait.
 */
#include "game/engine/GameState.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/engine/PieceGeometry.h"
#include "platform/TickCounter.h"

namespace tesselino {
namespace {

TEST(PieceGeometry, MarginAndBoxFollowTheCellSide)
{
    const struct {
        int s, m, b;
    } cases[] = {
        {10, 4, 18}, {25, 9, 43}, {50, 18, 86}, {75, 27, 129}, {80, 29, 138}, {100, 36, 172}, {120, 43, 206},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PieceMarginFor(c.s), c.m) << "s = " << c.s;
        EXPECT_EQ(PieceBoxSizeFor(c.s), c.b) << "s = " << c.s;
    }
}

TEST(PieceGeometry, MarginRoundsLikeTheFloatingPointFormula)
{
    // Every side from 10 to 120 stays within half a unit of the floating-point value, so the
    // integer formula rounds and does not cut.
    for (int s = 10; s <= 120; ++s) {
        const double exact = 90.0 / (250.0 / s);
        const int m = PieceMarginFor(s);
        EXPECT_LE(std::abs(exact - m), 0.5) << s;
    }
}

TEST(GameState, StartsWithTheValuesBeforeTheFirstGame)
{
    GameState state;
    // Unary plus promotes the field to int, so a failure prints numbers even for small integer
    // types.
    EXPECT_EQ(+state.SegmentSize, 50);
    EXPECT_EQ(+state.EffectDepth, 2);
    EXPECT_DOUBLE_EQ(state.EffectIntensity, 0.1);
    EXPECT_EQ(+state.PieceCount, 0);
    EXPECT_EQ(+state.StoreCount, 0);
    EXPECT_EQ(+state.FieldCount, 0);
    EXPECT_FALSE(state.Running);
    EXPECT_FALSE(state.Finished);
    EXPECT_TRUE(state.MotifPath.empty());
    EXPECT_FALSE(state.MotifChecksumKnown);
    EXPECT_EQ(state.StampCounter, 0);
    // Every table reserves 20000 entries; numbering starts at 1, so entry 20000 must still be
    // usable, as the writes below show.
    EXPECT_EQ(state.Pieces.capacity(), 20000);
    EXPECT_EQ(state.Field.capacity(), 20000);
    EXPECT_EQ(state.Store.capacity(), 20000);
    EXPECT_EQ(state.RepairList.capacity(), 20000);
    EXPECT_EQ(state.PieceMargin(), 18);
    EXPECT_EQ(state.PieceBoxSize(), 86);
    // Entry 20000 is usable.
    state.Field[20000].PieceNo = 7;
    state.Store[20000] = 7;
    EXPECT_EQ(+state.Field[20000].PieceNo, 7);
}

TEST(GameState, GridComesFromTheMotifWidthAndHeight)
{
    const struct {
        int w, h, s, columns, rows;
    } cases[] = {
        {1600, 1200, 10, 160, 120},
        {1000, 700, 120, 8, 5},
        {1030, 790, 50, 20, 15},
        {100, 100, 50, 2, 2},
    };
    GameState state;
    for (const auto& c : cases) {
        state.SegmentSize = c.s;
        state.MotifPicture = Picture(c.w, c.h, 24);
        EXPECT_EQ(state.Columns(), c.columns);
        EXPECT_EQ(state.Rows(), c.rows);
    }
}

TEST(GameState, CellOfCountsPiecesRowByRow)
{
    GameState state;
    state.SegmentSize = 120;
    state.MotifPicture = Picture(1000, 700, 24);  // 8 x 5
    // Piece n lies at column (n - 1) % columns and row (n - 1) / columns; with 8 columns, piece 9
    // starts row 1.
    EXPECT_EQ(state.CellOf(1), (GridCell{0, 0}));
    EXPECT_EQ(state.CellOf(8), (GridCell{7, 0}));
    EXPECT_EQ(state.CellOf(9), (GridCell{0, 1}));
    EXPECT_EQ(state.CellOf(40), (GridCell{7, 4}));
}

TEST(GameState, CellOfWithoutMotifIsTheFirstCell)
{
    GameState state;
    // With the default motif every number maps to cell (0, 0).
    EXPECT_EQ(state.CellOf(5), (GridCell{0, 0}));
}

TEST(GameState, AddFieldRecordAppendsAFreshRecordWithTheNextStamp)
{
    GameState state;
    state.StampCounter = 41;
    // Leave rubbish in the slot to show that every byte is set.
    std::memset(static_cast<void*>(&state.Field[1]), 0xAB, sizeof(FieldPiece));
    // Returns the new record's number counted from 1; the stamp is the counter plus one, and the
    // counter keeps the new value.
    EXPECT_EQ(state.AddFieldRecord(12, 300, -40), 1);
    const FieldPiece& r = state.Field[1];
    EXPECT_EQ(+state.FieldCount, 1);
    EXPECT_EQ(+r.PieceNo, 12);
    EXPECT_EQ(+r.X, 300);
    EXPECT_EQ(+r.Y, -40);
    EXPECT_EQ(+r.Stamp, 42);
    EXPECT_EQ(state.StampCounter, 42);
    // Previous position 65535 in both axes.
    EXPECT_EQ(+r.PrevX, 65535);
    EXPECT_EQ(+r.PrevY, 65535);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&r);
    // Bytes 20..56 must all be 0 after the 0xAB fill, except the four stamp bytes 43..46 and byte
    // 49, which is 1.
    for (int i = 20; i < 57; ++i) {
        if (i >= 43 && i < 47)
            continue;  // stamp
        EXPECT_EQ(bytes[i], i == 49 ? 1 : 0) << "byte " << i;
    }
    EXPECT_EQ(state.AddFieldRecord(3, 0, 0), 2);
    EXPECT_EQ(+state.Field[2].Stamp, 43);
}

TEST(GameState, AddFieldRecordRefusesWhenTheTableIsFull)
{
    GameState state;
    state.FieldCount = GameState::kTableCapacity;
    // A full table gives 0 and leaves the count as it was.
    EXPECT_EQ(state.AddFieldRecord(1, 0, 0), 0);
    EXPECT_EQ(+state.FieldCount, GameState::kTableCapacity);
}

TEST(GameState, RemoveFieldRecordClosesTheGapAndRenumbersLinks)
{
    GameState state;
    for (int i = 1; i <= 5; ++i)
        state.AddFieldRecord(100 + i, i, i);
    // 1-2 joined left/right, 4-5 joined top/bottom; 3 is single.
    state.Field[1].LinkRight = 2;
    state.Field[2].LinkLeft = 1;
    state.Field[4].LinkBottom = 5;
    state.Field[5].LinkTop = 4;
    // Removing record 3 moves 4 and 5 down to 3 and 4, and links to the moved records are
    // renumbered: the old 4-to-5 link becomes 3-to-4, while links between 1 and 2 stay.
    state.RemoveFieldRecord(3);
    EXPECT_EQ(+state.FieldCount, 4);
    EXPECT_EQ(+state.Field[1].LinkRight, 2);
    EXPECT_EQ(+state.Field[2].LinkLeft, 1);
    EXPECT_EQ(+state.Field[3].PieceNo, 104);
    EXPECT_EQ(+state.Field[3].LinkBottom, 4);
    EXPECT_EQ(+state.Field[4].PieceNo, 105);
    EXPECT_EQ(+state.Field[4].LinkTop, 3);
    EXPECT_EQ(+state.Field[4].X, 5);
}

TEST(GameState, RemoveFieldRecordIgnoresNumbersOutsideTheTable)
{
    GameState state;
    state.AddFieldRecord(1, 0, 0);
    // 0 and numbers past the count are ignored; only a number in 1..FieldCount removes.
    state.RemoveFieldRecord(0);
    state.RemoveFieldRecord(2);
    EXPECT_EQ(+state.FieldCount, 1);
    state.RemoveFieldRecord(1);
    EXPECT_EQ(+state.FieldCount, 0);
}

TEST(GameState, StoreListClosesUpAndAppends)
{
    GameState state;
    // ReturnToStore appends. TakeFromStore(2) takes the second entry, 9, and closes the gap; 9 is
    // then past the three entries left, so 0 comes back.
    for (int n : {5, 9, 2, 7})
        ASSERT_TRUE(state.ReturnToStore(n));
    EXPECT_EQ(state.TakeFromStore(2), 9);
    EXPECT_EQ(state.TakeFromStore(9), 0);
    ASSERT_EQ(+state.StoreCount, 3);
    state.ReturnToStore(9);
    const auto list = state.Store.first(state.StoreCount);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{5, 2, 7, 9}));
}

TEST(GameState, PlayTimeRunsFromTheStartTickPlusCarriedTime)
{
    std::uint32_t now = 0;
    GameState state([&now] { return now; });
    // The tick counter starts near its wrap: 0xFFFFFF00 + 0x200 wraps to 0x100, and the unsigned
    // difference is still 0x200 ms, added to the 5000 carried.
    now = 0xFFFFFF00u;  // the tick counter wraps during the game
    state.StartTick = now;
    state.CarriedMs = 5000;
    now += 0x200;
    EXPECT_EQ(state.PlayTimeMs(), 5000 + 0x200);
}

TEST(GameState, PlayTimeRunsOnThePlatformTickCounterByDefault)
{
    std::uint32_t now = 500;
    // Replaces the platform source for this test only; the empty source at the end restores it for
    // later tests.
    TickCounter::setSource([&now] { return now; });
    GameState state;
    state.StartTick = 100;
    EXPECT_EQ(state.PlayTimeMs(), 400);
    now = 1500;
    EXPECT_EQ(state.PlayTimeMs(), 1400);
    TickCounter::setSource({});
}

TEST(GameState, PlayTimeOfAFinishedGameStaysFixed)
{
    std::uint32_t now = 1000;
    GameState state([&now] { return now; });
    // A finished game reports FinalMs however far the ticks go on.
    state.Finished = true;
    state.FinalMs = 123456;
    EXPECT_EQ(state.PlayTimeMs(), 123456);
    now += 60000;
    EXPECT_EQ(state.PlayTimeMs(), 123456);
}

TEST(GameState, APausedClockStandsAndGoesOnFromThereWhenResumed)
{
    std::uint32_t now = 1000;
    GameState state([&now] { return now; });
    state.StartTick = now;
    state.CarriedMs = 700;
    now += 300;
    // At pause the clock reads 700 carried + 300 run = 1000; the 50000 ms paused are not counted,
    // a second resume changes nothing, and 200 more ms give 1200.
    state.PauseClock();
    now += 50000;
    state.PauseClock();  // a second pause changes nothing
    EXPECT_EQ(state.PlayTimeMs(), 1000);
    state.ResumeClock();
    now += 200;
    state.ResumeClock();
    EXPECT_EQ(state.PlayTimeMs(), 1200);
}

TEST(GameState, CreatePicturesMakesTheFieldAndTileSizes)
{
    GameState state;
    // A default state gives a 2000 x 1600 24-bit field, a drag picture of the same width and an 80
    // x 80 store tile.
    state.CreatePictures();
    EXPECT_EQ(state.FieldPicture.width(), 2000);
    EXPECT_EQ(state.FieldPicture.height(), 1600);
    EXPECT_EQ(state.FieldPicture.bitsPerPixel(), 24);
    EXPECT_EQ(state.DragUnder.width(), 2000);
    EXPECT_EQ(state.StoreTile.width(), 80);
    EXPECT_EQ(state.StoreTile.height(), 80);
}

}  // namespace
}  // namespace tesselino
