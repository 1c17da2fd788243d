// Making, saving and loading games of the largest size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <tuple>
#include <unistd.h>

#include "game/engine/BuildPieceRecords.h"
#include "game/engine/EdgeCurves.h"
#include "game/engine/GameState.h"
#include "game/engine/NewGameCommand.h"
#include "game/engine/RandomGenerator.h"
#include "game/engine/RenderAllPieces.h"
#include "game/engine/ShuffleIntoStore.h"
#include "game/engine/SilentDialogs.h"
#include "game/persistence/LoadGameFromFile.h"
#include "game/persistence/SaveGameToFile.h"

using namespace tesselino;

namespace {

// Builds a synthetic motif with no file: red is the low byte of x, green the low byte of y, and
// blue the low byte of x ^ y. For example, x = 300 and y = 5 give red 44, green 5 and blue (300 ^
// 5) & 0xFF = 41, so neighbouring cells differ in colour.
Picture Motif(int width, int height)
{
    Picture motif(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            motif.setPixel(x, y, static_cast<std::uint32_t>((x & 0xFF) << 16 | (y & 0xFF) << 8 | ((x ^ y) & 0xFF)));
    return motif;
}

// A game of 1600 x 1200 pixels with piece size s, not yet rendered.
void PrepareGame(GameState& game, int s, int depth)
{
    // The curves go in before the records are built, because the ignored result of
    // BuildPieceRecords rests on the built-in curves fitting the grid.
    InstallBuiltInCurves(game.Curves);
    game.SegmentSize = s;
    game.EffectDepth = depth;
    game.EffectIntensity = 0.1;
    // At s = 10, the 1600 x 1200 motif gives 160 x 120 = 19,200 cells, the largest game these
    // benchmarks use.
    CutMotifToWholeCells(Motif(1600, 1200), s, game.MotifPicture);
    // A fixed seed gives every run the same records and store order, so timings compare like with
    // like.
    RandomGenerator random(1);
    std::ignore = BuildPieceRecords(game, random);  // a fixed grid of the built-in curves always fits
    ShuffleIntoStore(game, random);
}

void BM_ShuffleIntoStore(benchmark::State& state)
{
    // Only PieceCount is set, so the loop times the shuffle alone, repeated on the same game with
    // one running generator.
    GameState game;
    game.PieceCount = static_cast<int>(state.range(0));
    RandomGenerator random(2);
    for (auto _ : state)
        ShuffleIntoStore(game, random);
}
// 19,200 is the piece count of the 1600 x 1200 motif at s = 10.
BENCHMARK(BM_ShuffleIntoStore)->Arg(19200);

void BM_BuildPieceRecords(benchmark::State& state)
{
    GameState game;
    InstallBuiltInCurves(game.Curves);
    game.SegmentSize = 10;
    // The picture stays blank: it supplies the 1600 x 1200 size, and with s = 10 the records come
    // out for the largest grid.
    game.MotifPicture = Picture(1600, 1200, 24);
    RandomGenerator random(3);
    for (auto _ : state)
        std::ignore = BuildPieceRecords(game, random);  // a fixed grid of the built-in curves always fits
}
BENCHMARK(BM_BuildPieceRecords);

void BM_RenderAllPieces(benchmark::State& state)
{
    GameState game;
    PrepareGame(game, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    SilentDialogs silent;
    for (auto _ : state)
        if (!RenderAllPieces(game, silent, {ReliefMethod::Fast, static_cast<int>(state.range(2))}))
            state.SkipWithError("out of memory");
    state.counters["pieces"] = game.PieceCount;
}
// Args: piece size, relief depth, threads (0: one per core).
BENCHMARK(BM_RenderAllPieces)
    ->Args({10, 10, 1})
    ->Args({10, 10, 0})
    ->Args({10, 2, 1})
    ->Args({10, 2, 0})
    ->Args({80, 2, 0})
    ->Args({120, 10, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Saving and loading the largest game with preview and motif embedded.
void BM_SaveAndLoad(benchmark::State& state)
{
    GameState game;
    PrepareGame(game, 10, 10);
    SilentDialogs silent;
    // Rendering runs once, before timing, so both the save and the load handle a fully rendered
    // game.
    if (!RenderAllPieces(game, silent)) {
        state.SkipWithError("out of memory");
        return;
    }
    // The process id in the name keeps concurrent benchmark processes from sharing one file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("bench-" + std::to_string(::getpid()) + ".ppl")).string();
    SaveOptions options;
    options.PreviewIncluded = options.MotifIncluded = true;
    // With load set, the file is saved once up front and each iteration only loads it; otherwise
    // each iteration saves over the same path.
    const bool load = state.range(0) != 0;
    if (load && !SaveGameToFile(game, options, path)) {
        state.SkipWithError("the game could not be saved");
        return;
    }
    GameState into;
    for (auto _ : state) {
        if (load) {
            // Each load starts from the saved game's curves, because PrepareGame installed those
            // curves only in the source game.
            into.Curves = game.Curves;
            benchmark::DoNotOptimize(LoadGameFromFile(into, silent, path));
        } else {
            benchmark::DoNotOptimize(SaveGameToFile(game, options, path));
        }
    }
    // The file is removed after timing in both modes.
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveAndLoad)->ArgName("load")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
