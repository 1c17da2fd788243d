// Group regions kept through play with real piece shapes: they must stay
// the union of their pieces' shapes whatever order the groups join in, and
// drawing through them must give the field a piece-by-piece drawing gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "game/engine/PieceOutline.h"
#include "game/play/FieldBackground.h"
#include "game/play/FieldGroups.h"
#include "game/play/PlaySurface.h"
#include "testkit/Puzzles.h"

namespace tesselino {
namespace {

constexpr int kColumns = 7, kRows = 5, kSide = 24;
constexpr int kOriginX = 300, kOriginY = 250;  // solved place of piece 1's box

// Every piece's shape cut to its box, box at (0, 0), straight from its outline.
std::vector<Region> BoxShapes(const GameState& game)
{
    std::vector<Region> shapes(static_cast<std::size_t>(game.PieceCount) + 1);
    for (int p = 1; p <= game.PieceCount; ++p) {
        shapes[static_cast<std::size_t>(p)] = PieceRegion(game, p, 0, 0);
        shapes[static_cast<std::size_t>(p)].intersect(Rect{0, 0, game.PieceBoxSize(), game.PieceBoxSize()});
    }
    return shapes;
}

Region Placed(const std::vector<Region>& shapes, int pieceNo, int x, int y)
{
    Region shape = shapes[static_cast<std::size_t>(pieceNo)];
    shape.offset(x, y);
    return shape;
}

struct RealGame {
    std::unique_ptr<GameState> game;
    std::unique_ptr<PlaySurface> surface;
    std::vector<Region> shapes;
    Picture reference;

    explicit RealGame(unsigned seed)
        : game(testing::MakeRealPuzzle(kColumns, kRows, kSide, seed)), shapes(BoxShapes(*game))
    {
        for (int p = 1; p <= game->PieceCount; ++p)
            game->Store[p] = p;
        game->StoreCount = game->PieceCount;
        game->Running = true;
        surface = std::make_unique<PlaySurface>(*game);
        surface->SetBackgroundPath("/nonexistent/background.bmp");
        surface->CreatePictures();
        surface->SetFieldViewSize(1200, 900);
        surface->SetStoreViewSize(600, game->PieceBoxSize());
        surface->GameReplaced();
    }

    int b() const { return game->PieceBoxSize(); }

    // Store piece pieceNo dropped with its box at (x, y).
    void Place(int pieceNo, int x, int y)
    {
        const int position = static_cast<int>(std::find(&game->Store[1], &game->Store[1] + game->StoreCount, pieceNo) -
                                              &game->Store[1]) +
                             1;
        ASSERT_LE(position, game->StoreCount);
        const int scroll = (position - 1) * b();
        surface->SetStoreScroll(scroll);
        surface->teilePaintBoxMouseDown(MouseButton::Left, b() / 2, b() / 2, scroll);
        ASSERT_NE(surface->CarriedPiece(), 0);
        surface->feldPaintBoxMouseMove(x + b() / 2, y + b() / 2, 0, 0);
        surface->feldPaintBoxMouseUp(MouseButton::Left, x + b() / 2, y + b() / 2, 0, 0);
    }

    // Drags record k's group by (dx, dy), holding it at the middle of k's cell.
    void MoveGroup(int k, int dx, int dy)
    {
        const int c = game->PieceMargin() + kSide / 2;
        const Point from{game->Field[k].X + c, game->Field[k].Y + c};
        surface->feldPaintBoxMouseDown(MouseButton::Left, from.x, from.y, 0, 0);
        ASSERT_EQ(surface->CarriedPiece(), k);
        surface->feldPaintBoxMouseMove(from.x + dx / 2, from.y + dy / 2, 0, 0);
        surface->feldPaintBoxMouseMove(from.x + dx, from.y + dy, 0, 0);
        surface->feldPaintBoxMouseUp(MouseButton::Left, from.x + dx, from.y + dy, 0, 0);
    }

    Point Solved(int pieceNo) const
    {
        const GridCell c = game->CellOf(pieceNo);
        return {kOriginX + c.Column * kSide, kOriginY + c.Row * kSide};
    }
};

// Every group the links make has a region that is the plain union of its
// pieces' shapes and squares, and no piece belongs to a group it is not in.
void ExpectRegionsMatchTheLinks(GameState& game, const std::vector<Region>& shapes, const GroupRegions& groups)
{
    const int s = game.SegmentSize, b = game.PieceBoxSize();
    std::vector<char> seen(static_cast<std::size_t>(game.FieldCount) + 1, 0);
    for (int start = 1; start <= game.FieldCount; ++start) {
        if (seen[static_cast<std::size_t>(start)])
            continue;
        Region shape, squares;
        int members = 0;
        const int id = groups.GroupOf(game.Field[start].PieceNo);
        WalkGroupWithOffsets(game, start, [&](int k, int, int) {
            seen[static_cast<std::size_t>(k)] = 1;
            ++members;
            const int p = game.Field[k].PieceNo;
            const PieceRecord& piece = game.Pieces[p];
            shape.unite(Placed(shapes, p, piece.Column * s, piece.Row * s));
            squares.unite(Region::fromRect(Rect::fromSize(piece.Column * s, piece.Row * s, b + 1, b + 1)));
            EXPECT_EQ(groups.GroupOf(p), id) << "piece " << p;
        });
        ASSERT_GE(id, 0);
        EXPECT_EQ(groups.group(id).members, members);
        EXPECT_TRUE(groups.group(id).exact);
        EXPECT_TRUE(groups.group(id).shape == shape) << "group of record " << start;
        EXPECT_TRUE(groups.group(id).squares == squares) << "group of record " << start;
    }
    for (int p = 1; p <= game.PieceCount; ++p) {
        const bool onField = std::any_of(&game.Field[1], &game.Field[1] + game.FieldCount,
                                         [p](const FieldPiece& r) { return r.PieceNo == p; });
        if (!onField) {
            EXPECT_EQ(groups.GroupOf(p), -1) << "piece " << p << " is not on the field";
        }
    }
}

// The field drawn piece by piece into field: background, then every record
// in stamp order.
const Picture& ReferenceField(const GameState& game, const std::vector<Region>& shapes, Picture& field)
{
    if (field.width() != game.FieldPicture.width() || field.bitsPerPixel() != game.FieldPicture.bitsPerPixel())
        field = Picture(game.FieldPicture.width(), game.FieldPicture.height(), game.FieldPicture.bitsPerPixel());
    field.fill(FieldBackground::kFallbackColour);
    std::vector<int> order;
    for (int k = 1; k <= game.FieldCount; ++k)
        order.push_back(k);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return game.Field[a].Stamp < game.Field[b].Stamp; });
    for (int k : order) {
        const FieldPiece& r = game.Field[k];
        const PieceRecord& p = game.Pieces[r.PieceNo];
        const int dx = r.X - p.Column * game.SegmentSize, dy = r.Y - p.Row * game.SegmentSize;
        Placed(shapes, r.PieceNo, r.X, r.Y).forEachSpan([&](int y, Span span) {
            for (int x = span.left; x < span.right; ++x)
                if (x >= 0 && y >= 0 && x < field.width() && y < field.height())
                    field.setPixel(x, y, game.PieceSheet.pixel(x - dx, y - dy));
        });
    }
    return field;
}

TEST(GroupRegions, StayTheUnionOfTheirPiecesWhateverOrderGroupsJoinIn)
{
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        RealGame g(seed);
        std::mt19937 rng(seed);
        std::vector<int> order(static_cast<std::size_t>(g.game->PieceCount));
        for (int p = 1; p <= g.game->PieceCount; ++p)
            order[static_cast<std::size_t>(p - 1)] = p;
        std::shuffle(order.begin(), order.end(), rng);
        std::uniform_int_distribution<int> jitter(-4, 4), far(-6, 6), coin(0, 3);
        int placed = 0;
        for (int p : order) {
            // Mostly near the solved place, so groups grow in many places
            // at once; some pieces lie apart and join later.
            const Point at = g.Solved(p);
            if (coin(rng) == 0)
                g.Place(p, at.x + 40 * far(rng), at.y + 240 + 10 * far(rng));
            else
                g.Place(p, at.x + jitter(rng), at.y + jitter(rng));
            bool moved = false;
            if (coin(rng) == 0) {
                // Bring a random group back to its solved place: it joins what lies there.
                moved = true;
                const int k = std::uniform_int_distribution<int>(1, g.game->FieldCount)(rng);
                const Point solved = g.Solved(g.game->Field[k].PieceNo);
                g.MoveGroup(k, solved.x - g.game->Field[k].X + jitter(rng),
                            solved.y - g.game->Field[k].Y + jitter(rng));
            }
            ExpectRegionsMatchTheLinks(*g.game, g.shapes, g.surface->Groups());
            if (moved || ++placed % 4 == 0) {
                ASSERT_TRUE(g.game->FieldPicture == ReferenceField(*g.game, g.shapes, g.reference))
                    << "after piece " << p;
            }
        }
        // Everything home: one group, the finished picture.
        for (int k = 1; k <= g.game->FieldCount && !g.surface->IsPuzzleComplete(); ++k) {
            const Point solved = g.Solved(g.game->Field[k].PieceNo);
            if (solved != Point{g.game->Field[k].X, g.game->Field[k].Y})
                g.MoveGroup(k, solved.x - g.game->Field[k].X, solved.y - g.game->Field[k].Y);
        }
        EXPECT_TRUE(g.surface->IsPuzzleComplete());
        ExpectRegionsMatchTheLinks(*g.game, g.shapes, g.surface->Groups());
        EXPECT_TRUE(g.game->FieldPicture == ReferenceField(*g.game, g.shapes, g.reference));
    }
}

TEST(GroupRegions, ReturnsAndANewGameKeepThemTrue)
{
    RealGame g(5);
    // A 3 x 2 group and singles around it.
    for (int p : {1, 2, 3, 8, 9, 10})
        g.Place(p, g.Solved(p).x, g.Solved(p).y);
    for (int p : {20, 30, 33})
        g.Place(p, g.Solved(p).x + 200, g.Solved(p).y + 300);
    g.surface->ReturnSinglePiecesFromPopup();
    ExpectRegionsMatchTheLinks(*g.game, g.shapes, g.surface->Groups());
    EXPECT_EQ(g.game->FieldCount, 6);
    EXPECT_TRUE(g.game->FieldPicture == ReferenceField(*g.game, g.shapes, g.reference));
    // The group carried around and put back where it was.
    g.MoveGroup(1, 500, 300);
    g.MoveGroup(1, -500, -300);
    ExpectRegionsMatchTheLinks(*g.game, g.shapes, g.surface->Groups());
    EXPECT_TRUE(g.game->FieldPicture == ReferenceField(*g.game, g.shapes, g.reference));
    // A loaded game whose groups lie off their grid is drawn piece by piece.
    g.game->Field[2].X += 3;
    g.surface->GameReplaced();
    EXPECT_TRUE(g.game->FieldPicture == ReferenceField(*g.game, g.shapes, g.reference));
    g.MoveGroup(1, 100, 100);
    EXPECT_TRUE(g.game->FieldPicture == ReferenceField(*g.game, g.shapes, g.reference));
}

}  // namespace
}  // namespace tesselino
