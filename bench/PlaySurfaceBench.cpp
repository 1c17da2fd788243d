// The play surface at the largest puzzle, 160 x 120 pieces of side 10:
// the drops that redraw big groups, a sprite move, a whole-field repair and
// a store strip repaint. Piece shapes come from the engine's outlines; the
// piece sheet is noise, which costs the same to copy as shaded pieces.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "game/engine/GameState.h"
#include "game/play/PlaySurface.h"
#include "platform/BitmapFile.h"
#include "testkit/Puzzles.h"

namespace tesselino {
namespace {

constexpr int kColumns = 160, kRows = 120, kSide = 10;
constexpr int kOriginX = 150, kOriginY = 150;  // solved place of piece 1's box

std::string BackgroundFile()
{
    static const std::string path = [] {
        Picture tile(256, 256, 24);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                tile.setPixel(x, y, (x * 7 + y * 13) * 0x010101u & 0xFFFFFF);
        const auto file = std::filesystem::temp_directory_path() / "tesselino-bench-background.bmp";
        if (!WriteBitmapFile(file.string(), tile)) {
            // Without its file the field has no background picture: still a field to time.
        }
        return file.string();
    }();
    return path;
}

struct LargeGame {
    std::unique_ptr<GameState> game = testing::MakeRealPuzzle(kColumns, kRows, kSide, 7);
    std::unique_ptr<PlaySurface> surface;
    std::vector<int> recordOf;  // by piece number

    LargeGame()
    {
        game->Running = true;
        surface = std::make_unique<PlaySurface>(*game);
        surface->SetBackgroundPath(BackgroundFile());
        surface->CreatePictures();
        surface->SetFieldViewSize(1200, 800);
        surface->SetStoreViewSize(1200, game->PieceBoxSize());
        recordOf.assign(static_cast<std::size_t>(game->PieceCount) + 1, 0);
    }

    // Puts the pieces for which inGroup(column, row) holds on the field at
    // their solved places shifted by (dx, dy), linked to their neighbours
    // in the same group (group(column, row) names it); the rest go to the store.
    template <class Group>
    void Lay(Group group, int dx, int dy)
    {
        game->FieldCount = 0;
        game->StoreCount = 0;
        std::fill(recordOf.begin(), recordOf.end(), 0);
        for (int p = 1; p <= game->PieceCount; ++p) {
            const GridCell c = game->CellOf(p);
            const int g = group(c.Column, c.Row);
            if (g < 0) {
                game->Store[++game->StoreCount] = p;
                continue;
            }
            recordOf[p] = game->AddFieldRecord(p, kOriginX + c.Column * kSide + (g == 1 ? dx : 0),
                                               kOriginY + c.Row * kSide + (g == 1 ? dy : 0));
        }
        for (int p = 1; p <= game->PieceCount; ++p) {
            const int k = recordOf[p];
            const GridCell c = game->CellOf(p);
            if (k == 0)
                continue;
            if (c.Column + 1 < kColumns && recordOf[p + 1] && group(c.Column, c.Row) == group(c.Column + 1, c.Row)) {
                game->Field[k].LinkRight = recordOf[p + 1];
                game->Field[recordOf[p + 1]].LinkLeft = k;
            }
            if (c.Row + 1 < kRows && recordOf[p + kColumns] && group(c.Column, c.Row) == group(c.Column, c.Row + 1)) {
                game->Field[k].LinkBottom = recordOf[p + kColumns];
                game->Field[recordOf[p + kColumns]].LinkTop = k;
            }
        }
        surface->GameReplaced();
    }

    // Field point (relative to the unscrolled view) inside piece p's cell.
    Point CellPoint(int p, int dx = 0, int dy = 0) const
    {
        const GridCell c = game->CellOf(p);
        const int m = game->PieceMargin();
        return {kOriginX + c.Column * kSide + m + kSide / 2 + dx, kOriginY + c.Row * kSide + m + kSide / 2 + dy};
    }
};

// The field records, the stamp counter and the field picture, to start
// every iteration from the same field.
struct FieldSnapshot {
    explicit FieldSnapshot(const GameState& g)
        : count(g.FieldCount), stamp(g.StampCounter), storeCount(g.StoreCount), field(g.FieldPicture),
          records(&g.Field[1], &g.Field[1] + g.FieldCount), store(&g.Store[1], &g.Store[1] + g.StoreCount)
    {
    }
    void Restore(GameState& g) const
    {
        g.FieldCount = count;
        g.StampCounter = stamp;
        g.StoreCount = storeCount;
        std::copy(records.begin(), records.end(), &g.Field[1]);
        std::copy(store.begin(), store.end(), &g.Store[1]);
        std::memcpy(g.FieldPicture.data(), field.data(), field.sizeInBytes());
        g.Finished = false;
    }
    int count, stamp, storeCount;
    Picture field;
    std::vector<FieldPiece> records;
    std::vector<std::int32_t> store;
};

void BM_DropJoiningTwoHalves(benchmark::State& state)
{
    LargeGame large;
    // Left half and right half, the right one 40 pixels too far right.
    large.Lay([](int column, int) { return column < kColumns / 2 ? 0 : 1; }, 40, 0);
    const FieldSnapshot before(*large.game);
    const int grabbed = 60 * kColumns + kColumns / 2 + 1;  // a piece of the right half's seam
    const Point from = large.CellPoint(grabbed, 40, 0);
    const Point to = large.CellPoint(grabbed, 3, -2);
    for (auto _ : state) {
        state.PauseTiming();
        before.Restore(*large.game);
        large.surface->GameReplaced();  // the surface's groups follow the restored records
        large.surface->feldPaintBoxMouseDown(MouseButton::Left, from.x, from.y, 0, 0);
        large.surface->feldPaintBoxMouseMove(to.x, to.y, 0, 0);
        state.ResumeTiming();
        large.surface->feldPaintBoxMouseUp(MouseButton::Left, to.x, to.y, 0, 0);
    }
    if (!large.surface->IsPuzzleComplete())
        state.SkipWithError("the halves did not join");
}

void BM_DropOnePieceOntoAGroupOf19000(benchmark::State& state)
{
    LargeGame large;
    large.Lay([](int column, int row) { return row * kColumns + column < 19000 ? 0 : -1; }, 0, 0);
    const FieldSnapshot before(*large.game);
    const int piece = 19001;  // below piece 18841, which belongs to the group
    const Point to = large.CellPoint(piece, 4, 5);
    for (auto _ : state) {
        state.PauseTiming();
        before.Restore(*large.game);
        large.surface->GameReplaced();  // the surface's groups follow the restored records
        large.surface->SetStoreScroll(0);
        const int b = large.game->PieceBoxSize();
        large.surface->teilePaintBoxMouseDown(MouseButton::Left, b / 2, b / 2, 0);  // store position 1 holds 19001
        large.surface->feldPaintBoxMouseMove(to.x, to.y, 0, 0);
        state.ResumeTiming();
        large.surface->feldPaintBoxMouseUp(MouseButton::Left, to.x, to.y, 0, 0);
    }
    if (large.game->Field[large.game->FieldCount].LinkTop == 0)
        state.SkipWithError("the piece did not join");
}

void BM_PickUpAGroupOf19000(benchmark::State& state)
{
    LargeGame large;
    large.Lay([](int column, int row) { return row * kColumns + column < 19000 ? 0 : -1; }, 0, 0);
    const FieldSnapshot before(*large.game);
    const Point on = large.CellPoint(500);
    for (auto _ : state) {
        state.PauseTiming();
        large.surface->EndCarry();
        before.Restore(*large.game);
        large.surface->GameReplaced();  // the surface's groups follow the restored records
        state.ResumeTiming();
        large.surface->feldPaintBoxMouseDown(MouseButton::Left, on.x, on.y, 0, 0);
    }
    if (large.surface->Sprite().height() != large.game->PieceBoxSize() + 118 * kSide)
        state.SkipWithError("not the big group");
}

void BM_SpriteMoveOfAGroupOf100(benchmark::State& state)
{
    LargeGame large;
    large.Lay([](int column, int row) { return column < 10 && row < 10 ? 1 : 0; }, 0, 0);
    const Point on = large.CellPoint(1);
    large.surface->feldPaintBoxMouseDown(MouseButton::Left, on.x, on.y, 0, 0);
    int i = 0;
    for (auto _ : state) {
        const int x = 300 + (i++ % 2) * 7;
        large.surface->feldPaintBoxMouseMove(x, 400, 0, 0);
    }
    if (large.surface->Sprite().width() != large.game->PieceBoxSize() + 9 * kSide)
        state.SkipWithError("not a 10 x 10 group");
}

void BM_SpriteMoveOfAGroupOf19000(benchmark::State& state)
{
    LargeGame large;
    large.Lay([](int column, int row) { return row * kColumns + column < 19000 ? 0 : -1; }, 0, 0);
    const Point on = large.CellPoint(500);
    large.surface->feldPaintBoxMouseDown(MouseButton::Left, on.x, on.y, 0, 0);
    int i = 0;
    for (auto _ : state) {
        const int x = on.x + (i++ % 2) * 7;
        large.surface->feldPaintBoxMouseMove(x, on.y + 3, 0, 0);
    }
    if (large.surface->Sprite().height() != large.game->PieceBoxSize() + 118 * kSide)
        state.SkipWithError("not the big group");
}

// At 25 % the window shows the scaled view: a move is the sprite plus the
// view pixels over the rectangles it touched.
void BM_SpriteMoveOfAGroupOf100At25Percent(benchmark::State& state)
{
    LargeGame large;
    large.Lay([](int column, int row) { return column < 10 && row < 10 ? 1 : 0; }, 0, 0);
    large.surface->SetZoom({1, 4}, Point{0, 0});
    const Point on = large.CellPoint(1);
    large.surface->feldPaintBoxMouseDown(MouseButton::Left, on.x / 4, on.y / 4, 0, 0);
    large.surface->ViewPicture();  // the first view is drawn before timing
    int i = 0;
    for (auto _ : state) {
        const int x = 75 + (i++ % 2) * 7;
        large.surface->feldPaintBoxMouseMove(x, 100, 0, 0);
        benchmark::DoNotOptimize(large.surface->ViewPicture().data());
    }
    if (large.surface->Sprite().width() != large.game->PieceBoxSize() + 9 * kSide)
        state.SkipWithError("not a 10 x 10 group");
}

// The whole view at 25 % (the field of 19,200 pieces fills it), as after scrolling.
void BM_ViewRepaintAt25Percent(benchmark::State& state)
{
    LargeGame large;
    large.Lay([](int, int) { return 0; }, 0, 0);
    for (auto _ : state) {
        // Setting the zoom makes the whole view stale, as scrolling does.
        large.surface->SetZoom({1, 4});
        benchmark::DoNotOptimize(large.surface->ViewPicture().data());
    }
}

// A zoom step with the whole view painted at the new zoom.
void BM_ZoomChangeWithViewRepaint(benchmark::State& state)
{
    LargeGame large;
    large.Lay([](int, int) { return 0; }, 0, 0);
    const Zoom steps[] = {{1, 4}, {1, 3}, {1, 2}, {2, 3}, {3, 4}, {3, 2}, {2, 1}};
    int i = 0;
    for (auto _ : state) {
        large.surface->SetZoom(steps[i++ % 7], Point{600, 400});
        benchmark::DoNotOptimize(large.surface->ViewPicture().data());
    }
}

void BM_WholeFieldRepair(benchmark::State& state)
{
    LargeGame large;
    large.Lay([](int, int) { return 0; }, 0, 0);
    for (auto _ : state)
        large.surface->RedrawField();
    state.counters["pieces"] = large.game->FieldCount;
}

void BM_StoreStripRepaint(benchmark::State& state)
{
    LargeGame large;
    large.Lay([](int, int) { return -1; }, 0, 0);
    large.surface->SetStoreScroll(9000 * large.game->PieceBoxSize());
    for (auto _ : state)
        large.surface->RedrawStore();
    state.counters["pieces"] = large.game->StoreCount;
}

BENCHMARK(BM_DropJoiningTwoHalves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DropOnePieceOntoAGroupOf19000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickUpAGroupOf19000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteMoveOfAGroupOf100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteMoveOfAGroupOf19000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteMoveOfAGroupOf100At25Percent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewRepaintAt25Percent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomChangeWithViewRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeFieldRepair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreStripRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tesselino
