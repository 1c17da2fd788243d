// New games and loads through the real main window on the offscreen
// platform, against the engine doing the same work alone in this process.
// The window's time runs from the dialog's OK to the end of the store
// strip's first paint that shows the pieces. The engine does its work while
// the dialog waits, just before the OK, so both runs of a pair meet the
// machine in the same state; the ratio printed is the median over the pairs
// of window over engine (wall, and this thread's processor time).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/ui/ResumeStartChild.h"
#include "game/GameWindows.h"
#include "game/engine/EdgeCurves.h"
#include "game/engine/GameState.h"
#include "game/engine/NewGameCommand.h"
#include "game/engine/RandomGenerator.h"
#include "game/engine/UserDialogs.h"
#include "game/persistence/LoadGameFromFile.h"
#include "game/persistence/SaveGameToFile.h"
#include "game/persistence/Settings.h"
#include "game/play/PlaySurface.h"
#include "game/windows/engine/UnitNeuSpiel.h"
#include "game/windows/engine/UnitWarten.h"
#include "game/windows/kit/GermanLocale.h"
#include "game/windows/kit/PaintBox.h"
#include "game/windows/kit/QtUserDialogs.h"
#include "game/windows/persistence/UnitSpielLaden.h"
#include "game/windows/play/UnitMain.h"
#include "platform/BitmapFile.h"
#include "platform/LoadPicture.h"
#include "platform/ProgramFolder.h"
#include "platform/WorkerThreads.h"
#include "testkit/BenchMotif.h"
#include "testkit/Stopwatch.h"
#include "testkit/ui/PaintCounter.h"

using namespace tesselino;

namespace {

namespace fs = std::filesystem;
using testing::BenchMotif;
using testing::PaintCounter;
using testing::Spent;
using testing::Stopwatch;
using testing::ThreadCpuMs;

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

class Silent : public UserDialogs {
public:
    DialogAnswer showMessage(const std::string&, const std::string&, MessageIcon, MessageButtons, DialogAnswer) override
    {
        return DialogAnswer::No;
    }
    std::optional<std::string> chooseFileToOpen(const FileDialogRequest&) override { return {}; }
    std::optional<std::string> chooseFileToSave(const FileDialogRequest&) override { return {}; }
    std::optional<std::string> choosePicture(const std::string&, const std::string&, const std::string&) override
    {
        return {};
    }
    void showProgress(const std::string&, double) override {}
};

// A photo-like motif: smooth colour changes with fine noise.
// A program folder of its own (the built data files, a motif, saved games)
// and a settings store of its own, for the life of the program.
class BenchFolder {
public:
    BenchFolder()
    {
        root_ = fs::temp_directory_path() / ("tesselino-window-bench-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "program");
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(TESSELINO_BIN_DIR, error)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".jpg" || ext == ".bmp" || ext == ".puz"))
                fs::copy_file(entry.path(), root_ / "program" / entry.path().filename(), error);
        }
        SetProgramFolder((root_ / "program").string());
        setenv("MORVAN_REGISTRY_ROOT", (root_ / "registry").c_str(), 1);
        motifPath_ = ProgramFolder() + "bench-motiv.bmp";
        if (!WriteBitmapFile(motifPath_, BenchMotif(1600, 1200))) {
            // Without the motif the window makes no game, and the benchmarks say so.
        }
    }
    ~BenchFolder()
    {
        std::error_code error;
        fs::remove_all(root_, error);
    }
    const std::string& motifPath() const { return motifPath_; }

private:
    fs::path root_;
    std::string motifPath_;
};

BenchFolder& Folder()
{
    static BenchFolder folder;
    return folder;
}

// With TESSELINO_SCREENSHOTS set, the progress window is saved there after
// some of the paints of the largest game (which costs time: look, do not time).
void WatchProgress(GameWindows& windows)
{
    const char* folder = std::getenv("TESSELINO_SCREENSHOTS");
    auto* dialogs = dynamic_cast<QtUserDialogs*>(&windows.main().dialogs());
    if (!folder || !*folder || !dialogs)
        return;
    fs::create_directories(folder);
    auto* counter = new PaintCounter;
    windows.warten().installEventFilter(counter);
    dialogs->setProgressSink([&windows, counter, dir = std::string(folder), saved = 0,
                              seen = 0](const std::string& text, double fraction) mutable {
        TformWarten& warten = windows.warten();
        warten.ShowProgress(QString::fromStdString(text), fraction);
        const bool painted = counter->paints != seen;
        seen = counter->paints;
        if (painted && !text.empty() && windows.main().state().PieceCount == 19200 && counter->paints % 4 == 0 &&
            saved < 6)
            warten.grab().save(QString::fromStdString(dir + "/progress_" + std::to_string(++saved) + ".png"));
    });
}

GameWindows& Windows()
{
    static GameWindows* windows = [] {
        auto* w = new GameWindows();
        w->main().show();
        WatchProgress(*w);
        return w;
    }();
    return *windows;
}

// Runs `command`, which opens a modal dialog of type Dialog; once the dialog
// is ready, `alone` runs (the same work without windows) and then `confirm`,
// which must press the dialog's OK. Returns the time from that press to the
// end of the store strip's first paint that shows a running game's pieces.
template <class Dialog>
std::optional<Spent> TimeThroughWindow(const std::function<void()>& command, const std::function<bool(Dialog&)>& ready,
                                       const std::function<void()>& alone, const std::function<void(Dialog&)>& confirm)
{
    TformMain& main = Windows().main();
    PaintBox& strip = *main.teilePaintBox();
    const std::function<void(QPainter&)> paint = strip.onPaint;
    std::optional<Stopwatch> watch;
    std::optional<Spent> spent;
    strip.onPaint = [&](QPainter& painter) {
        paint(painter);
        if (watch && !spent && main.state().Running && main.state().StoreCount > 0)
            spent = watch->elapsed();
    };
    std::function<void()> poll = [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !ready(*dialog)) {
            QTimer::singleShot(20, poll);
            return;
        }
        alone();
        watch.emplace();
        confirm(*dialog);
    };
    QTimer::singleShot(0, poll);
    command();
    strip.onPaint = paint;
    return spent;
}

// The running game is given up without the question the command would ask.
void EndGame()
{
    TformMain& main = Windows().main();
    if (main.state().Running)
        main.apply(main.play().AbortGame());
}

// The dialog offers what the last new game chose.
std::optional<Spent> WindowNewGame(int segmentSize, const std::function<void()>& alone)
{
    EndGame();
    const RegistryValue values[] = {
        {"lastGame_Picture", Folder().motifPath()},
        {"lastGame_SegmentSize", std::to_string(segmentSize)},
        {"lastGame_EffectDepth", "2"},
        {"lastGame_EffectIntensity", "2"},
    };
    if (!WriteSettings(values))
        return std::nullopt;
    TformMain& main = Windows().main();
    return TimeThroughWindow<TformNeuSpiel>(
        [&] { main.NeuesSpiel1Click(); },
        [](TformNeuSpiel& dialog) { return dialog.armed() && dialog.motif() != nullptr; }, alone,
        [](TformNeuSpiel& dialog) { dialog.MVButton1Click(); });
}

Spent EngineNewGame(GameState& game, const Picture& motif, int segmentSize)
{
    NewGameChoice choice;
    choice.Settings = {Folder().motifPath(), segmentSize, 2, 2};
    choice.Motif = motif;
    RandomGenerator random(7);
    Silent silent;
    const Stopwatch watch;
    StartNewGame(game, choice, random, silent);
    return watch.elapsed();
}

void Report(benchmark::State& state, const std::string& engineName, const std::vector<Spent>& engine,
            const std::vector<Spent>& window)
{
    auto medianOf = [](const std::vector<Spent>& runs, double Spent::*part) {
        std::vector<double> values;
        for (const Spent& s : runs)
            values.push_back(s.*part);
        return Median(values);
    };
    auto medianRatio = [&](double Spent::*part) {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < engine.size() && i < window.size(); ++i)
            ratios.push_back(window[i].*part / std::max(engine[i].*part, 1e-9));
        return Median(ratios);
    };
    const double engineWall = medianOf(engine, &Spent::Wall);
    const double windowWall = medianOf(window, &Spent::Wall);
    const double engineCpu = medianOf(engine, &Spent::Cpu);
    const double windowCpu = medianOf(window, &Spent::Cpu);
    state.counters[engineName + "_ms"] = engineWall;
    state.counters["window_ms"] = windowWall;
    state.counters[engineName + "_cpu_ms"] = engineCpu;
    state.counters["window_cpu_ms"] = windowCpu;
    state.counters["ratio"] = medianRatio(&Spent::Wall);
    state.counters["cpu_ratio"] = medianRatio(&Spent::Cpu);
}

// Arg: piece size on the 1600 x 1200 motif (40: 1,200 pieces, 20: 4,800,
// 16: 7,500, 10: 19,200).
void BM_WindowNewGame(benchmark::State& state)
{
    const int s = static_cast<int>(state.range(0));
    const auto motif = LoadPicture(Folder().motifPath());
    // The same game as the window's: its curves come from the program
    // folder's shapes file, not the built-in pair.
    GameState engineGame;
    engineGame.Curves = Windows().main().state().Curves;
    std::vector<Spent> engine, window;
    for (auto _ : state) {
        Spent alone;
        const std::optional<Spent> spent = WindowNewGame(s, [&] {
            // Once untimed first: the engine then runs as warm as it gets, and
            // the ratio is the stricter for it.
            EngineNewGame(engineGame, motif->picture, s);
            alone = EngineNewGame(engineGame, motif->picture, s);
        });
        if (!spent) {
            state.SkipWithError("the window made no game");
            return;
        }
        engine.push_back(alone);
        window.push_back(*spent);
        state.SetIterationTime(spent->Wall / 1e3);
    }
    state.counters["pieces"] = engineGame.PieceCount;
    Report(state, "engine", engine, window);
}
BENCHMARK(BM_WindowNewGame)
    ->Arg(40)
    ->Arg(20)
    ->Arg(16)
    ->Arg(10)
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The largest game (19,200 pieces) saved with motif and preview.
bool SaveLargestGame(const std::string& path)
{
    GameState game;
    InstallBuiltInCurves(game.Curves);
    EngineNewGame(game, LoadPicture(Folder().motifPath())->picture, 10);
    SaveOptions options;
    options.PreviewIncluded = options.MotifIncluded = true;
    return SaveGameToFile(game, options, path).has_value();
}

// The largest game (19,200 pieces, motif and preview in the file) loaded
// through the load dialog, against the load without windows.
void BM_WindowLoadLargest(benchmark::State& state)
{
    const std::string path = ProgramFolder() + "bench-gross.ppl";
    if (!SaveLargestGame(path)) {
        state.SkipWithError("the game could not be saved");
        return;
    }
    TformMain& main = Windows().main();
    GameState toolGame;
    std::vector<Spent> tool, window;
    for (auto _ : state) {
        EndGame();
        std::optional<Spent> alone;
        const std::optional<Spent> spent = TimeThroughWindow<TformSpielLaden>(
            [&] { main.Spielstandladen1Click(); },
            [](TformSpielLaden& dialog) {
                // The dialog opens on the games folder; the game lies beside the program.
                dialog.setFolder(QString::fromStdString(ProgramFolder()));
                return dialog.selectFile(QStringLiteral("bench-gross.ppl"));
            },
            [&] {
                Silent silent;
                // Once untimed first, as for the new games.
                for (int run = 0; run < 2; ++run) {
                    toolGame.Curves = main.state().Curves;
                    const Stopwatch watch;
                    if (LoadGameFromFile(toolGame, silent, path).Outcome == LoadOutcome::Loaded)
                        alone = watch.elapsed();
                }
            },
            [](TformSpielLaden& dialog) { dialog.MVButton1Click(); });
        if (!alone) {
            state.SkipWithError("the game could not be loaded");
            return;
        }
        if (!spent) {
            state.SkipWithError("the window loaded no game");
            return;
        }
        tool.push_back(*alone);
        window.push_back(*spent);
        state.SetIterationTime(spent->Wall / 1e3);
    }
    Report(state, "tool", tool, window);
}
BENCHMARK(BM_WindowLoadLargest)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

// One worker thread against one per core, through the window: the largest
// new game (Arg 0) and the load of the largest game (Arg 1), both counts in
// every iteration so a busy machine weighs on both alike. The pieces are the
// same bytes either way (the engine's tests prove it).
void BM_WindowThreads(benchmark::State& state)
{
    const bool load = state.range(0) == 1;
    const std::string path = ProgramFolder() + "bench-threads.ppl";
    if (load && !SaveLargestGame(path)) {
        state.SkipWithError("the game could not be saved");
        return;
    }
    TformMain& main = Windows().main();
    const auto once = [&]() -> std::optional<Spent> {
        if (!load)
            return WindowNewGame(10, [] {});
        EndGame();
        return TimeThroughWindow<TformSpielLaden>([&] { main.Spielstandladen1Click(); },
                                                  [](TformSpielLaden& dialog) {
                                                      // The dialog opens on the games folder; the game lies beside the
                                                      // program.
                                                      dialog.setFolder(QString::fromStdString(ProgramFolder()));
                                                      return dialog.selectFile(QStringLiteral("bench-threads.ppl"));
                                                  },
                                                  [] {}, [](TformSpielLaden& dialog) { dialog.MVButton1Click(); });
    };
    SetWorkerThreadLimit(0);
    const int cores = WorkerThreadCount();
    std::vector<double> one, all, ratios;
    for (auto _ : state) {
        SetWorkerThreadLimit(1);
        const std::optional<Spent> single = once();
        SetWorkerThreadLimit(0);
        const std::optional<Spent> every = once();
        if (!single || !every) {
            state.SkipWithError("the window made no game");
            return;
        }
        one.push_back(single->Wall);
        all.push_back(every->Wall);
        ratios.push_back(every->Wall / std::max(single->Wall, 1e-9));
        state.SetIterationTime(every->Wall / 1e3);
    }
    state.counters["threads"] = cores;
    state.counters["one_thread_ms"] = Median(one);
    state.counters["all_cores_ms"] = Median(all);
    state.counters["ratio"] = Median(ratios);
}
BENCHMARK(BM_WindowThreads)->Arg(0)->Arg(1)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

// One report that repaints the progress window, as during a large game:
// the bar and the text move at every paint.
void BM_ProgressPaint(benchmark::State& state)
{
    std::uint32_t now = 0;
    TformWarten warten([&now] { return now; });
    warten.ShowProgress(QStringLiteral("Vorbereitungen..."), 0.2);
    int n = 0;
    for (auto _ : state) {
        now += TformWarten::kPaintInterval;
        ++n;
        warten.ShowProgress(QStringLiteral("Erzeuge Teil %1 von 19200").arg(n * 10 % 19200), (n % 100) / 100.0);
    }
    warten.ShowProgress(QString(), 1.0);
}
BENCHMARK(BM_ProgressPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == kResumeStartChild)
        return RunResumeStartChild(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    InstallGermanLocale(application);
    Folder();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
