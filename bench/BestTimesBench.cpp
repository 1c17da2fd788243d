// Entering a finished game's time into a full list of best times: what the
// window thread does at the end of a game (read, parse, add, hand over the
// write), and the write itself on its own thread (atomic replace, fsync).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "game/persistence/BestTimesKeeper.h"

using namespace tesselino;

namespace {

// 300 puzzles with ten times each, well beyond what a player collects.
struct FullList {
    std::string folder;
    std::string path;
    BestTimes times;

    FullList()
    {
        folder = (std::filesystem::temp_directory_path() / ("best-bench-" + std::to_string(::getpid()))).string();
        path = folder + "/tesselino/bestzeiten.txt";
        for (int puzzle = 0; puzzle < 300; ++puzzle)
            for (int i = 0; i < BestTimes::kKeptPerPuzzle; ++i)
                times.Add({static_cast<std::uint32_t>(puzzle * 7919), 40 + puzzle, 60000 + 1000 * i, "2026-12-15",
                           "Spieler", "motiv" + std::to_string(puzzle) + ".jpg"});
        if (!WriteBestTimes(path, times))
            std::abort();
    }
    ~FullList() { std::filesystem::remove_all(folder); }
};

void BM_BestTimesEnterOnTheWindowThread(benchmark::State& state)
{
    FullList list;
    BestTimesKeeper keeper(list.path);
    int ms = 1000;
    for (auto _ : state) {
        // A new best each time, so a write is handed over every time.
        benchmark::DoNotOptimize(keeper.Enter({0, 40, --ms, "2026-12-15", "Anna", "motiv0.jpg"}));
        state.PauseTiming();
        if (!keeper.Flush())
            std::abort();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BestTimesEnterOnTheWindowThread)->Unit(benchmark::kMillisecond);

void BM_BestTimesWrite(benchmark::State& state)
{
    FullList list;
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteBestTimes(list.path, list.times));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(list.path));
}
BENCHMARK(BM_BestTimesWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
