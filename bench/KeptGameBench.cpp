// Keeping the largest game: the copy on the window's thread and the whole
// write (file layout, bitmap images, atomic replace with fsync) on the
// writer's thread.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "game/engine/BuildPieceRecords.h"
#include "game/engine/EdgeCurves.h"
#include "game/engine/GameState.h"
#include "game/engine/NewGameCommand.h"
#include "game/engine/RandomGenerator.h"
#include "game/engine/ShuffleIntoStore.h"
#include "game/persistence/KeptGameSnapshot.h"
#include "game/persistence/KeptGameWriter.h"
#include "platform/BitmapFile.h"

using namespace tesselino;

namespace {

// 160 x 120 pieces of side 10 from a 1600 x 1200 motif file; half of them on
// the field at their places, the rest in the store.
struct LargestGame {
    GameState game;
    std::string folder;

    LargestGame()
    {
        folder = (std::filesystem::temp_directory_path() / ("kept-bench-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(folder);
        Picture motif(1600, 1200, 24);
        for (int y = 0; y < 1200; ++y)
            for (int x = 0; x < 1600; ++x)
                motif.setPixel(x, y, static_cast<std::uint32_t>((x & 0xFF) << 16 | (y & 0xFF) << 8 | ((x ^ y) & 0xFF)));
        game.MotifPath = folder + "/motiv.bmp";
        (void)WriteBitmapFile(game.MotifPath, motif);
        InstallBuiltInCurves(game.Curves);
        game.SegmentSize = 10;
        game.MotifPicture = CutMotifToWholeCells(motif, 10);
        RandomGenerator random(1);
        BuildPieceRecords(game, random);
        ShuffleIntoStore(game, random);
        while (game.FieldCount < game.PieceCount / 2) {
            const int piece = game.TakeFromStore(1);
            const GridCell cell = game.CellOf(piece);
            game.AddFieldRecord(piece, 100 + cell.Column * 10, 100 + cell.Row * 10);
        }
        game.Running = true;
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
