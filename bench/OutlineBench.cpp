// Piece shapes: tracing an outline, turning it into a region and painting a
// mask, per piece, at the smallest and largest piece size; and cutting and
// shading every piece of the largest puzzle as a new game does.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "game/engine/EdgeCurves.h"
#include "game/engine/GameState.h"
#include "game/engine/PieceDrawing.h"
#include "game/engine/PieceMask.h"
#include "game/engine/PieceOutline.h"
#include "testkit/Puzzles.h"

namespace tesselino {
namespace {

std::unique_ptr<GameState> Puzzle(int columns, int rows, int s)
{
    auto game = testing::MakePuzzle(columns, rows, s, testing::BuiltInCurves(), 1);
    game->EffectDepth = 10;
    game->EffectIntensity = 0.1;
    return game;
}

void BM_TraceOutline(benchmark::State& state)
{
    const auto game = Puzzle(8, 8, static_cast<int>(state.range(0)));
    Path path;
    int n = 0;
    for (auto _ : state) {
        const PieceRecord& p = game->Pieces[n % 64 + 1];
        path.clear();
        TraceOutline(path, *game, p.EdgeTop, p.EdgeRight, p.EdgeBottom, p.EdgeLeft, 0, 0);
        benchmark::DoNotOptimize(path.points().data());
        ++n;
    }
}
BENCHMARK(BM_TraceOutline)->Arg(10)->Arg(120);

void BM_OutlineRegion(benchmark::State& state)
{
    const auto game = Puzzle(8, 8, static_cast<int>(state.range(0)));
    Region region;
    int n = 0;
    for (auto _ : state) {
        PieceRegion(*game, n % 64 + 1, 0, 0, region);
        benchmark::DoNotOptimize(region.bounds());
        ++n;
    }
}
BENCHMARK(BM_OutlineRegion)->Arg(10)->Arg(120);

void BM_MakePieceMask(benchmark::State& state)
{
    const auto game = Puzzle(8, 8, static_cast<int>(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MakePieceMask(*game, n % 64 + 1));
        ++n;
    }
}
BENCHMARK(BM_MakePieceMask)->Arg(10)->Arg(120);

void BM_MakeShadedPiece(benchmark::State& state)
{
    const auto game = Puzzle(8, 8, static_cast<int>(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MakeShadedPiece(*game, n % 64 + 1));
        ++n;
    }
}
BENCHMARK(BM_MakeShadedPiece)->Arg(10)->Arg(120);

// All 19,200 pieces of a 1600 x 1200 motif at s = 10, depth 10.
void BM_ShadeLargestPuzzle(benchmark::State& state)
{
    const auto game = Puzzle(160, 120, 10);
    for (auto _ : state)
        for (int n = 1; n <= game->PieceCount; ++n)
            benchmark::DoNotOptimize(MakeShadedPiece(*game, n));
    state.SetItemsProcessed(state.iterations() * game->PieceCount);
}
BENCHMARK(BM_ShadeLargestPuzzle)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tesselino
