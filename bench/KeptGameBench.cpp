// Keeping the largest game: the copy on the window's thread and the whole
// write (file layout, bitmap images, atomic replace with fsync) on the
// writer's thread.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "game/engine/GameState.h"
#include "game/persistence/KeptGameSnapshot.h"
#include "game/persistence/KeptGameWriter.h"
#include "testkit/HalfLaidGame.h"

using namespace tesselino;

namespace {

// The largest game, half of it on the field.
struct LargestGame {
    GameState game;
    std::string folder;

    LargestGame()
    {
        folder = (std::filesystem::temp_directory_path() / ("kept-bench-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(folder);
        testkit::StartHalfLaidGame(game, folder + "/motiv.bmp");
    }
    ~LargestGame() { std::filesystem::remove_all(folder); }
};

void BM_KeptGameSnapshot(benchmark::State& state)
{
    LargestGame largest;
    for (auto _ : state)
        benchmark::DoNotOptimize(KeptGameSnapshot::Take(largest.game, {}));
    state.counters["pieces"] = largest.game.PieceCount;
}
BENCHMARK(BM_KeptGameSnapshot)->Unit(benchmark::kMillisecond);

void BM_KeptGameWrite(benchmark::State& state)
{
    LargestGame largest;
    const KeptGameSnapshot snapshot = KeptGameSnapshot::Take(largest.game, {});
    const std::string path = largest.folder + "/laufendes-spiel.ppl";
    for (auto _ : state)
        benchmark::DoNotOptimize(KeptGameWriter::WriteFile(path, snapshot, 1000));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_KeptGameWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
