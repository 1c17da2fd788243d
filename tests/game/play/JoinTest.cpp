/*
 * Checks how a dropped field record finds a neighbour to fit and how groups join. The plain scan
 * FindConnectionScan and ConnectionIndex must return the same Connection, and the Fast GroupJoiner
 * walk must leave records byte for byte equal to the Reference walk. The FieldGroups helpers
 * PlaceGroup, WalkGroupWithOffsets, RemoveMarkedRecords and CountConnected are checked on small
 * hand-built fields. Fields come from MakeGridGame and AddFieldRecord, with links set by hand on
 * both sides. RandomField feeds the equivalence tests seeded layouts, so a failure can be replayed
 * from its seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "game/play/ConnectionIndex.h"
#include "game/play/FieldGroups.h"
#include "game/play/FindConnection.h"
#include "game/play/GroupJoiner.h"
#include "testkit/Puzzles.h"

namespace tesselino {
namespace {

using testing::MakeGridGame;
using testing::PieceAt;

// Rebuilds the index from the current field on every call, so it answers for exactly the state the
// scan sees.
Connection FindIndexed(const GameState& game, int a, int tolerance)
{
    ConnectionIndex index;
    index.Rebuild(game);
    return index.Find(game, a, tolerance);
}

// Record 1 is cell (1, 1) at (200, 200), so its right neighbour's exact place is (250, 200). The
// cases show that 24 off on both axes fits and 25 off on one axis does not. The expected side is
// the one of record 2 that faces record 1: a right neighbour joins on its Left.
TEST(FindConnection, FitsOnlyTheTrueNeighbourWithinTheTolerance)
{
    // s = 50, tolerance 25; record 1 is piece (1, 1) at (200, 200); record 2
    // is the dropped piece.
    const struct {
        // Cell of the dropped piece and its offset from record 1's place.
        int column, row, dx, dy;
        Connection expected;
    } cases[] = {
        {2, 1, 50 + 24, 24, {1, Direction::Left}},  // right neighbour, 24 off on both axes
        {2, 1, 50 + 25, 0, {}},                     // 25 off horizontally
        {2, 1, 50, -25, {}},                        // 25 off vertically
        {0, 1, -50, 0, {1, Direction::Right}},
        {1, 2, 0, 50, {1, Direction::Top}},
        {1, 0, -3, -50 + 7, {1, Direction::Bottom}},
        {1, 0, 0, 50, {}},  // the piece above dropped below: wrong side
        {2, 2, 50, 0, {}},  // right place, but not the neighbour's row
        {1, 3, 0, 50, {}},  // two rows down
    };
    for (const auto& c : cases) {
        // A 4 x 4 grid gives cell (1, 1) a neighbour on every side.
        auto game = MakeGridGame(4, 4, 50);
        game->AddFieldRecord(PieceAt(*game, 1, 1), 200, 200);
        game->AddFieldRecord(PieceAt(*game, c.column, c.row), 200 + c.dx, 200 + c.dy);
        EXPECT_EQ(FindConnectionScan(*game, 2, 25), c.expected) << c.column << "," << c.row;
        EXPECT_EQ(FindIndexed(*game, 2, 25), c.expected) << c.column << "," << c.row;
    }
}

TEST(FindConnection, IgnoresSidesThatAreAlreadyLinked)
{
    auto game = MakeGridGame(3, 1, 50);
    game->AddFieldRecord(1, 100, 100);
    game->AddFieldRecord(2, 150, 100);
    // Record 3 copies piece 2 only so that a link to 3 points at an existing record.
    game->AddFieldRecord(2, 150, 100);  // a second copy: only to occupy the link
    // Record 1's right side is taken, so the exactly placed record 2 finds no fit.
    game->Field[1].LinkRight = 3;
    EXPECT_EQ(FindConnectionScan(*game, 2, 25), Connection{});
    game->Field[1].LinkRight = 0;
    // Now record 2's own left side is taken, with the same result.
    game->Field[2].LinkLeft = 3;
    EXPECT_EQ(FindConnectionScan(*game, 2, 25), Connection{});
}

// The dropped record 2 lies exactly beside three neighbours; both searches answer record 4, the
// last fit in record order.
TEST(FindConnection, LastFitInRecordOrderWins)
{
    auto game = MakeGridGame(3, 3, 50);
    game->AddFieldRecord(PieceAt(*game, 1, 0), 100, 50);   // above
    game->AddFieldRecord(PieceAt(*game, 1, 1), 100, 100);  // the dropped piece
    game->AddFieldRecord(PieceAt(*game, 0, 1), 50, 100);   // left
    game->AddFieldRecord(PieceAt(*game, 2, 1), 150, 100);  // right
    EXPECT_EQ(FindConnectionScan(*game, 2, 25), (Connection{4, Direction::Right}));
    EXPECT_EQ(FindIndexed(*game, 2, 25), (Connection{4, Direction::Right}));
}

// A field of pieces lying near their solved places, some in joined groups,
// some far away, with random tolerance; a few pieces stay in the store.
// Each pair of neighbours on the field is linked with linkChance in 10.
std::unique_ptr<GameState> RandomField(std::mt19937& rng, int& tolerance, int linkChance = 3)
{
    std::uniform_int_distribution<int> size(2, 12);
    const int columns = size(rng), rows = size(rng);
    const int s = std::uniform_int_distribution<int>(10, 60)(rng);
    auto game = MakeGridGame(columns, rows, s);
    // The tolerance is returned through the reference so the tests search with the value the field
    // was built for.
    tolerance = std::uniform_int_distribution<int>(5, 40)(rng);
    std::vector<int> order(game->PieceCount);
    for (int p = 1; p <= game->PieceCount; ++p)
        order[p - 1] = p;
    std::shuffle(order.begin(), order.end(), rng);
    // Keeps between 1 and all pieces for the field; the rest never reach it.
    order.resize(std::uniform_int_distribution<std::size_t>(1, order.size())(rng));
    // Reaches 3 pixels past the tolerance each way, so both fits and near misses occur.
    std::uniform_int_distribution<int> jitter(-tolerance - 3, tolerance + 3);
    std::uniform_int_distribution<int> coin(0, 9);
    for (int p : order) {
        const GridCell cell = game->CellOf(p);
        int x = 300 + cell.Column * s, y = 200 + cell.Row * s;
        // Eight in ten pieces lie near their solved place; the rest land anywhere, partly off the
        // field.
        if (coin(rng) < 8) {
            x += jitter(rng);
            y += jitter(rng);
        } else {
            x = std::uniform_int_distribution<int>(-100, 2100)(rng);
            y = std::uniform_int_distribution<int>(-100, 1700)(rng);
        }
        game->AddFieldRecord(p, x, y);
    }
    // Link some exact neighbours, symmetric as the game keeps them.
    for (int i = 1; i <= game->FieldCount; ++i)
        for (int j = 1; j <= game->FieldCount; ++j) {
            const GridCell a = game->CellOf(game->Field[i].PieceNo);
            const GridCell b = game->CellOf(game->Field[j].PieceNo);
            // The coin gives 0 to 9, so a pair is linked with linkChance in 10: with 3, draws 0 to
            // 6 skip and 7 to 9 link. The draw is made for every ordered pair, neighbour or not.
            if (coin(rng) < 10 - linkChance)
                continue;
            // Pieces are linked by their grid cells, whatever their places on the field, and only
            // onto a free side; each piece appears once, so each side gets at most one link.
            if (b.Row == a.Row && b.Column == a.Column + 1 && game->Field[i].LinkRight == 0) {
                game->Field[i].LinkRight = j;
                game->Field[j].LinkLeft = i;
            } else if (b.Column == a.Column && b.Row == a.Row + 1 && game->Field[i].LinkBottom == 0) {
                game->Field[i].LinkBottom = j;
                game->Field[j].LinkTop = i;
            }
        }
    return game;
}

TEST(ConnectionIndex, AgreesWithTheScanOnRandomFields)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 rng(seed);
        int tolerance = 0;
        auto game = RandomField(rng, tolerance);
        ConnectionIndex index;
        index.Rebuild(*game);
        // Each piece lies on the field at most once here, so the index is in use rather than
        // falling back.
        ASSERT_TRUE(index.indexed());
        for (int a = 1; a <= game->FieldCount; ++a)
            ASSERT_EQ(index.Find(*game, a, tolerance), FindConnectionScan(*game, a, tolerance))
                << "seed " << seed << " record " << a;
    }
}

void CopyField(const GameState& from, GameState& to)
{
    to.FieldCount = from.FieldCount;
    // Copies only records 1 to FieldCount; the target's other state stays as it was.
    std::memcpy(&to.Field[1], &from.Field[1], sizeof(FieldPiece) * from.FieldCount);
}

TEST(GroupJoiner, FastWalkLeavesTheSameRecordsAsThePlainWalk)
{
    // Sparse links give many small groups; dense ones big groups whose
    // inside the fast walk passes without fit tests.
    for (const int linkChance : {3, 7, 9}) {
        // Counts seeds where the plain walk snapped at least one record.
        int joining = 0;
        for (unsigned seed = 1; seed <= 300; ++seed) {
            std::mt19937 rng(seed);
            int tolerance = 0;
            auto game = RandomField(rng, tolerance, linkChance);
            const int k = std::uniform_int_distribution<int>(1, game->FieldCount)(rng);
            for (int i = 1; i <= game->FieldCount; ++i) {
                FieldPiece& r = game->Field[i];
                // A snap shows up as a Prev place other than kNoPlace.
                r.PrevX = r.PrevY = FieldPiece::kNoPlace;
                // About one record in twenty starts marked as visited.
                r.VisitMark = rng() % 20 == 0;  // already visited: the walk must not enter it
            }
            MarkGroup(*game, k);
            const std::vector<FieldPiece> before(&game->Field[1], &game->Field[1] + game->FieldCount);
            GroupJoiner(*game, tolerance, GroupJoiner::Mode::Reference).JoinGroup(k);
            const std::vector<FieldPiece> plain(&game->Field[1], &game->Field[1] + game->FieldCount);
            // Restores the pre-join records so both modes start from the same bytes.
            std::copy(before.begin(), before.end(), &game->Field[1]);
            GroupJoiner(*game, tolerance, GroupJoiner::Mode::Fast).JoinGroup(k);
            // Whole records are compared, marks and Prev places included.
            ASSERT_EQ(std::memcmp(&game->Field[1], plain.data(), sizeof(FieldPiece) * plain.size()), 0)
                << "links " << linkChance << " in 10, seed " << seed;
            joining += std::any_of(plain.begin(), plain.end(),
                                   [](const FieldPiece& r) { return r.PrevX != FieldPiece::kNoPlace; });
        }
        // Guards against passing only because nothing ever joined.
        EXPECT_GT(joining, 50) << "links " << linkChance << " in 10";  // many drops snap something
    }
}

// Piece 1 lies on the field twice, so indexed() is false. Find still answers like the scan:
// records 1 and 3 both fit left of record 2, and record 3, last in record order, wins.
TEST(ConnectionIndex, FallsBackToTheScanWhenAPieceLiesOnTheFieldTwice)
{
    auto game = MakeGridGame(3, 1, 50);
    game->AddFieldRecord(1, 100, 100);
    game->AddFieldRecord(2, 150, 100);
    game->AddFieldRecord(1, 100, 101);
    ConnectionIndex index;
    index.Rebuild(*game);
    EXPECT_FALSE(index.indexed());
    EXPECT_EQ(index.Find(*game, 2, 25), (Connection{3, Direction::Left}));
}

TEST(GroupJoiner, APieceFittingTwoGroupsJoinsBothIntoOne)
{
    // 3 x 3 grid, s = 50. Group A: the top row, pieces (0,0) (1,0) (2,0).
    // Group B: the left column below it, (0,1) (0,2), on the same grid. The
    // dropped piece (1,1) fits its top and left neighbours.
    auto game = MakeGridGame(3, 3, 50);
    for (int c = 0; c < 3; ++c)
        game->AddFieldRecord(PieceAt(*game, c, 0), 100 + 50 * c, 100);
    game->Field[1].LinkRight = 2, game->Field[2].LinkLeft = 1;
    game->Field[2].LinkRight = 3, game->Field[3].LinkLeft = 2;
    game->AddFieldRecord(PieceAt(*game, 0, 1), 100, 150);  // 4
    game->AddFieldRecord(PieceAt(*game, 0, 2), 100, 200);  // 5
    game->Field[4].LinkBottom = 5, game->Field[5].LinkTop = 4;
    // Record 6 is dropped at (160, 140), 10 off cell (1, 1)'s place (150, 150) on both axes,
    // within tolerance 25 of record 2 above it and record 4 to its left.
    const int k = game->AddFieldRecord(PieceAt(*game, 1, 1), 160, 140);
    for (int i = 1; i <= game->FieldCount; ++i)
        game->Field[i].PrevX = game->Field[i].PrevY = FieldPiece::kNoPlace;
    MarkGroup(*game, k);
    GroupJoiner(*game, 25).JoinGroup(k);
    EXPECT_EQ(+game->Field[k].LinkTop, 2);
    EXPECT_EQ(+game->Field[k].LinkLeft, 4);
    EXPECT_EQ(+game->Field[2].LinkBottom, k);
    EXPECT_EQ(+game->Field[4].LinkRight, k);
    EXPECT_EQ(+game->Field[k].X, 150);
    EXPECT_EQ(+game->Field[k].Y, 150);
    // The place before the first snap survives the second.
    EXPECT_EQ(+game->Field[k].PrevX, 160);
    EXPECT_EQ(+game->Field[k].PrevY, 140);
    for (int i = 1; i <= game->FieldCount; ++i)
        EXPECT_EQ(game->Field[i].MovedMark, 1) << i;
    ClearMark(*game, &FieldPiece::VisitMark);
    // VisitMark is cleared first; after the join all 6 records count as one group.
    EXPECT_EQ(CountConnected(*game, 1), 6);
}

TEST(FieldGroups, PlaceGroupLinesTheGroupUpOnTheGridOfItsStart)
{
    auto game = MakeGridGame(2, 2, 40);
    game->AddFieldRecord(1, 10, 10);
    game->AddFieldRecord(2, 300, 7);
    game->AddFieldRecord(4, -5, 900);
    game->AddFieldRecord(3, 0, 0);  // not linked: stays
    game->Field[1].LinkRight = 2, game->Field[2].LinkLeft = 1;
    game->Field[2].LinkBottom = 3, game->Field[3].LinkTop = 2;
    ClearMark(*game, &FieldPiece::AlignMark);
    game->Field[3].AlignMark = 1;
    // Starting from record 3 (piece 4 at (-5, 900)), record 2 above it moves to (-5, 860) and
    // record 1, left of that, to (-45, 860). Record 4 is unlinked and keeps (0, 0).
    PlaceGroup(*game, 3);
    EXPECT_EQ(+game->Field[2].X, -5);
    EXPECT_EQ(+game->Field[2].Y, 860);
    EXPECT_EQ(+game->Field[1].X, -45);
    EXPECT_EQ(+game->Field[1].Y, 860);
    EXPECT_EQ(+game->Field[4].X, 0);
    EXPECT_EQ(+game->Field[4].Y, 0);
}

TEST(FieldGroups, WalkVisitsEachRecordOnceWithItsGridOffset)
{
    // A ring of four linked pieces: the walk must not loop.
    auto game = MakeGridGame(2, 2, 40);
    for (int p = 1; p <= 4; ++p)
        game->AddFieldRecord(p, 0, 0);
    game->Field[1].LinkRight = 2, game->Field[2].LinkLeft = 1;
    game->Field[3].LinkRight = 4, game->Field[4].LinkLeft = 3;
    game->Field[1].LinkBottom = 3, game->Field[3].LinkTop = 1;
    game->Field[2].LinkBottom = 4, game->Field[4].LinkTop = 2;
    std::vector<std::array<int, 3>> visits;
    WalkGroupWithOffsets(*game, 4, [&](int k, int c, int r) { visits.push_back({k, c, r}); });
    // Each record appears once despite the ring, with its column and row offset from start record
    // 4, in the order this walk takes.
    const std::vector<std::array<int, 3>> expected{{4, 0, 0}, {2, 0, -1}, {1, -1, -1}, {3, -1, 0}};
    EXPECT_EQ(visits, expected);
}

TEST(FieldGroups, RemovingMarkedRecordsAtOnceEqualsRemovingThemOneByOne)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        int tolerance = 0;
        auto batch = RandomField(rng, tolerance);
        auto oneByOne = MakeGridGame(batch->Columns(), batch->Rows(), batch->SegmentSize);
        for (int k = 1; k <= batch->FieldCount; ++k)
            batch->Field[k].RedrawMark = IsSinglePiece(*batch, k) && rng() % 2;
        CopyField(*batch, *oneByOne);
        const int before = batch->FieldCount;
        // Maps each old record number to its new one, 0 for a removed record.
        const std::vector<int> renumbered = RemoveMarkedRecords(*batch, &FieldPiece::RedrawMark);
        std::vector<int> expected(static_cast<std::size_t>(before) + 1, 0);
        // k is the new number and old the original one. A removal shifts later records down, so k
        // stays put: with only old record 2 marked, expected[1] = 1 and expected[3] = 2.
        for (int k = 1, old = 1; k <= oneByOne->FieldCount; ++old) {
            if (oneByOne->Field[k].RedrawMark) {
                oneByOne->RemoveFieldRecord(k);
            } else {
                expected[static_cast<std::size_t>(old)] = k;
                ++k;
            }
        }
        ASSERT_EQ(batch->FieldCount, oneByOne->FieldCount) << seed;
        EXPECT_EQ(std::memcmp(&batch->Field[1], &oneByOne->Field[1], sizeof(FieldPiece) * batch->FieldCount), 0)
            << seed;
        EXPECT_EQ(renumbered, expected) << seed;
    }
}

// A chain of 20,000 links; a walk that recursed once per link would go 20,000 calls deep.
TEST(FieldGroups, DeepGroupsDoNotOverflowTheStack)
{
    // One snake of 20,000 linked records.
    auto game = MakeGridGame(20000, 1, 10);
    for (int p = 1; p <= 20000; ++p)
        game->AddFieldRecord(p, 0, 0);
    for (int i = 1; i < 20000; ++i)
        game->Field[i].LinkRight = i + 1, game->Field[i + 1].LinkLeft = i;
    ClearMark(*game, &FieldPiece::AlignMark);
    game->Field[1].AlignMark = 1;
    PlaceGroup(*game, 1);
    // With s = 10 and record 1 at x = 0, the last record lies 19,999 cells to the right.
    EXPECT_EQ(+game->Field[20000].X, 19999 * 10);
    ClearMark(*game, &FieldPiece::VisitMark);
    EXPECT_EQ(CountConnected(*game, 20000), 20000);
    for (int i = 1; i <= 20000; ++i)
        game->Field[i].PrevX = game->Field[i].PrevY = FieldPiece::kNoPlace;
    ClearMark(*game, &FieldPiece::VisitMark);
    GroupJoiner(*game, 25).JoinGroup(1);
    // The joiner walk reached the far end of the chain.
    EXPECT_EQ(game->Field[20000].VisitMark, 1);
}

}  // namespace
}  // namespace tesselino
