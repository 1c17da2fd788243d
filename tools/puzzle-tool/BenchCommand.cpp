// puzzle-tool bench: the time to generate, save and load the largest puzzle.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <tuple>
#include <unistd.h>

#include "ToolCommands.h"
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
#include "platform/WorkerThreads.h"
#include "testkit/BenchMotif.h"
#include "testkit/Stopwatch.h"

namespace tesselino::tool {

namespace {

using testing::BenchMotif;
using testing::Spent;
using testing::Stopwatch;

// Formats with two decimals: 3.14159 becomes "3.14 ms".
std::string Ms(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f ms", value);
    return buffer;
}

void Line(const std::string& name, Spent spent)
{
    std::cout << name << ": " << Ms(spent.Cpu) << " (wall " << Ms(spent.Wall) << ")" << std::endl;
}

void CpuLine(const std::string& name, double cpu)
{
    std::cout << name << ": " << Ms(cpu) << std::endl;
}

// Formats with one decimal, for example "2.5 x".
void RatioLine(const std::string& name, double ratio)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", ratio);
    std::cout << name << ": " << buffer << " x" << std::endl;
}

// A motif with smooth colour changes and some fine detail, like a photo.
struct StageTimes {
    // Cut, Records, Render and Shuffle are consecutive stages. Total comes from its own stopwatch
    // around all of them, so it also includes the gaps between stages.
    Spent Cut, Records, Render, Shuffle, Total;
    RenderTimes Parts;  // only when asked for: reading the clock per piece costs time
};

// The stages of the new game command, as StartNewGame runs them. Processor
// times are the calling thread's, so they mean the work with one thread.
StageTimes Generate(GameState& game, const Picture& motif, ReliefMethod relief, bool splitRender = false,
                    int threads = 1)
{
    SilentDialogs dialogs;
    // A fixed seed and fixed sizes make every call cut the same pieces from the same motif. The
    // pixel comparisons in RunBench rely on this.
    RandomGenerator random(12345);
    StageTimes t;
    game.SegmentSize = 10;
    game.EffectDepth = 10;
    game.EffectIntensity = 0.1;
    const Stopwatch whole;
    Stopwatch stage;
    CutMotifToWholeCells(motif, game.SegmentSize, game.MotifPicture);
    t.Cut = stage.elapsed();
    // Each assignment restarts the stage clock, so every field covers only its own stage.
    stage = Stopwatch();
    std::ignore = BuildPieceRecords(game, random);  // a fixed grid of the built-in curves always fits
    t.Records = stage.elapsed();
    stage = Stopwatch();
    // A render failure is only reported. The timings are still returned, so the bench goes on.
    if (!RenderAllPieces(game, dialogs, {relief, threads, splitRender ? &t.Parts : nullptr}))
        std::cerr << "puzzle-tool: out of memory while making the pieces\n";
    t.Render = stage.elapsed();
    stage = Stopwatch();
    ShuffleIntoStore(game, random);
    t.Shuffle = stage.elapsed();
    t.Total = whole.elapsed();
    return t;
}

// The run with the least processor time.
template <typename T, typename Key>
T Best(const std::vector<T>& runs, Key key)
{
    // The result of min_element is dereferenced, so runs must hold at least one element. On ties
    // the earliest run is kept.
    return *std::min_element(runs.begin(), runs.end(), [&](const T& a, const T& b) { return key(a) < key(b); });
}

Spent BestOf(int runs, const std::function<void()>& work)
{
    std::vector<Spent> spent;
    for (int i = 0; i < runs; ++i) {
        const Stopwatch watch;
        work();
        spent.push_back(watch.elapsed());
    }
    return Best(spent, [](const Spent& s) { return s.Cpu; });
}

// The work on the worker threads costs the caller no processor time: threads
// compare by the wall time of the best run.
double BestWall(int runs, const std::function<void()>& work)
{
    // The huge start value makes the first run always replace it. With zero runs, 1e300 is
    // returned.
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const Stopwatch watch;
        work();
        best = std::min(best, watch.elapsed().Wall);
    }
    return best;
}

// One thread against all: the wall times of both, side by side, and their ratio.
void ThreadsLine(const std::string& name, double one, double all, int threads)
{
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%s: 1 thread %.2f ms, %d threads %.2f ms, ratio %.2f", name.c_str(), one,
                  threads, all, all / std::max(one, 1e-9));
    std::cout << buffer << std::endl;
}

// Runs work with TESSELINO_THREADS set to threads, as loading takes its
// count from there.
void WithThreads(int threads, const std::function<void()>& work)
{
    const char* before = std::getenv("TESSELINO_THREADS");
    // The old value is copied before setenv, because a later setenv may overwrite the string that
    // getenv pointed to.
    const std::string kept = before ? before : "";
    ::setenv("TESSELINO_THREADS", std::to_string(threads).c_str(), 1);
    work();
    if (before)
        ::setenv("TESSELINO_THREADS", kept.c_str(), 1);
    else
        ::unsetenv("TESSELINO_THREADS");
}

}  // namespace

int RunBench(const ToolArguments& args)
{
    if (auto ok = args.expect(0, {"quick", "picture", "photos"}); !ok)
        return UsageError(ok.error().message);
    const bool quick = args.has("quick");
    if (auto picture = args.value("picture"))
        return RunPictureBench(*picture, quick ? 1 : 3);
    // The process id in the folder name keeps benches running at the same time from sharing files.
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("puzzle-tool-bench-" + std::to_string(::getpid()))).string();
    // First, while this process is small: each photo runs in a child of it,
    // which would otherwise start with the largest game's memory.
    std::filesystem::create_directories(folder);
    // Both a failing photo bench and --photos end the command here, and the folder is removed
    // either way.
    if (const int status = RunPhotoKindsBench(quick ? 1 : 3, folder); status != 0 || args.has("photos")) {
        std::filesystem::remove_all(folder);
        return status;
    }
    const int runs = quick ? 1 : 5;
    std::cout << "processor time of the best of " << runs << (runs == 1 ? " run" : " runs")
              << ", wall time of the same run" << std::endl;

    const Picture motif = BenchMotif(1600, 1200);
    GameState game([] { return std::uint32_t{0}; });
    InstallBuiltInCurves(game.Curves);
    std::vector<StageTimes> fast;
    // The same game is regenerated on each run. Generate overwrites its pieces, so no earlier run
    // leaves anything behind.
    for (int i = 0; i < runs; ++i)
        fast.push_back(Generate(game, motif, ReliefMethod::Fast));
    // Choosing by total processor time makes all the stage lines come from the same run, so
    // together they account for most of its total.
    const StageTimes f = Best(fast, [](const StageTimes& t) { return t.Total.Cpu; });
    Line("generate 1600x1200 s=10 d=10 i=10 (" + std::to_string(game.PieceCount) + " pieces, one thread)", f.Total);
    Line("  cut motif to whole cells", f.Cut);
    Line("  piece records", f.Records);
    Line("  render pieces", f.Render);
    {
        // One more run, timing each piece's steps, splits the render time.
        GameState split([] { return std::uint32_t{0}; });
        split.Curves = game.Curves;
        const RenderTimes parts = Generate(split, motif, ReliefMethod::Fast, true).Parts;
        // The per-piece timing only divides up the best run's render time. Parts of 2, 6 and 2 ms
        // against a 50 ms render give 10, 30 and 10 ms. The floor avoids dividing by zero when
        // nothing was recorded.
        const double sum = std::max(parts.Outlines + parts.Relief + parts.Copy, 1e-9);
        CpuLine("    outlines and scan conversion", f.Render.Cpu * parts.Outlines / sum);
        CpuLine("    cut and relief", f.Render.Cpu * parts.Relief / sum);
        CpuLine("    copy onto the sheet", f.Render.Cpu * parts.Copy / sum);
    }
    Line("  shuffle into store", f.Shuffle);
    const int threads = WorkerThreadCount();
    {
        // Both counts alternate, so a busy machine weighs on both alike.
        GameState other([] { return std::uint32_t{0}; });
        other.Curves = game.Curves;
        double one = 1e300, all = 1e300;
        for (int i = 0; i < runs; ++i) {
            one = std::min(one, Generate(other, motif, ReliefMethod::Fast, false, 1).Render.Wall);
            all = std::min(all, Generate(other, motif, ReliefMethod::Fast, false, threads).Render.Wall);
        }
        ThreadsLine("render pieces (wall, best of " + std::to_string(runs) + ")", one, all, threads);
        // This estimates the whole generation by swapping the best run's render wall time for each
        // measured one. Total 100, render 60 and threads 20 give 60 ms.
        ThreadsLine("  whole generation", one + f.Total.Wall - f.Render.Wall, all + f.Total.Wall - f.Render.Wall,
                    threads);
        // "other" holds the last multi-threaded result. It must match the single-threaded game
        // pixel for pixel, or the thread split changed the output.
        if (!(other.PieceSheet == game.PieceSheet)) {
            std::cerr << "puzzle-tool: one thread and " << threads << " threads gave other pixels\n";
            return kExitFailed;
        }
    }

    {
        // The reference relief is slow: the quick run compares both on a
        // tenth of the picture.
        const Picture part = quick ? BenchMotif(400, 480) : Picture();
        const Picture& referenceMotif = quick ? part : motif;
        GameState reference([] { return std::uint32_t{0}; });
        reference.Curves = game.Curves;
        const StageTimes r = Generate(reference, referenceMotif, ReliefMethod::Reference, true);
        GameState check([] { return std::uint32_t{0}; });
        check.Curves = game.Curves;
        const StageTimes same = Generate(check, referenceMotif, ReliefMethod::Fast, true);
        // The piece count is shown only for the smaller quick picture; otherwise it equals the
        // count on the first generate line.
        const std::string what = quick ? " (400x480, " + std::to_string(reference.PieceCount) + " pieces)" : "";
        Line("generate with the reference relief" + what, r.Total);
        CpuLine("  cut and relief, reference (wall)", r.Parts.Relief);
        CpuLine("  cut and relief, fast (wall)", same.Parts.Relief);
        RatioLine("reference relief / fast relief", r.Parts.Relief / std::max(same.Parts.Relief, 1e-9));
        RatioLine("reference generation / fast generation", r.Total.Cpu / std::max(same.Total.Cpu, 1e-9));
        // Both reliefs ran on the same motif with the same seed, so any pixel difference is a
        // difference between the two relief methods.
        if (!(reference.PieceSheet == check.PieceSheet)) {
            std::cerr << "puzzle-tool: the reference relief gave other pixels than the fast one\n";
            return kExitFailed;
        }
    }

    std::filesystem::create_directories(folder);
    const std::string path = folder + "/bench.ppl";
    SaveOptions options;
    options.PreviewIncluded = true;
    options.MotifIncluded = true;
    bool saved = true;
    Line("save (preview and motif embedded)",
         BestOf(runs, [&] { saved = saved && SaveGameToFile(game, options, path).has_value(); }));
    if (!saved) {
        std::filesystem::remove_all(folder);
        return Failed("the bench game could not be saved in " + folder);
    }
    std::cout << "  file size: " << std::filesystem::file_size(path) << " bytes" << std::endl;
    bool loaded = true;
    GameState into;
    {
        // The curves are restored before every load, so each timed run starts from the same state
        // of into.
        const auto loadOnce = [&] {
            into.Curves = game.Curves;
            SilentDialogs dialogs;
            loaded = loaded && LoadGameFromFile(into, dialogs, path).Outcome == LoadOutcome::Loaded;
        };
        double one = 0, all = 0;
        // Loading reads its thread count from the environment, so each count is set around its own
        // set of runs.
        WithThreads(1, [&] { one = BestWall(runs, loadOnce); });
        WithThreads(threads, [&] { all = BestWall(runs, loadOnce); });
        ThreadsLine("load (wall, best of " + std::to_string(runs) + ")", one, all, threads);
    }
    if (!loaded) {
        std::filesystem::remove_all(folder);
        return Failed("the bench game could not be loaded back");
    }
    // The photo bench still needs the folder, so cleanup waits until it is done; the folder is
    // removed whatever its result.
    const int photo = RunPhotoBench(quick ? 1 : 3, folder);
    std::filesystem::remove_all(folder);
    if (photo != 0)
        return photo;

    GameState shuffled;
    // 19200 = (1600 / 10) × (1200 / 10), the cell count of the generated game. Only the count is
    // set, on a new state.
    shuffled.PieceCount = 19200;
    RandomGenerator random(3);
    Line("shuffle 19200 pieces", BestOf(quick ? 3 : 20, [&] { ShuffleIntoStore(shuffled, random); }));
    // The autoplay bench runs last, and its exit code becomes the command's.
    return RunAutoplayBench(quick ? 1 : 3);
}

}  // namespace tesselino::tool
