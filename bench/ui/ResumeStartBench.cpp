// From launch to the first paint of the field, with the largest game kept
// (Arg 1) or with none (Arg 0): each run starts this program anew (exec,
// libraries, Qt, the windows), which resumes the kept game if there is one
// and reports when the field is first painted. The runs use the offscreen
// platform and a state folder of their own.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QApplication>

#include "bench/ui/ResumeStartChild.h"
#include "game/GameWindows.h"
#include "game/engine/GameState.h"
#include "game/persistence/KeptGamePlace.h"
#include "game/persistence/KeptGameSnapshot.h"
#include "game/persistence/KeptGameWriter.h"
#include "game/windows/kit/GermanLocale.h"
#include "game/windows/kit/PaintBox.h"
#include "game/windows/play/UnitMain.h"
#include "testkit/HalfLaidGame.h"

using namespace tesselino;

namespace {

std::int64_t NowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

// The child: the program's start as main() makes it, timed to the first
// paint of the field, with the resumed game on it when one is expected.
int RunChild(int argc, char** argv, std::int64_t launched, bool expectGame)
{
    QApplication application(argc, argv);
    InstallGermanLocale(application);
    GameWindows windows;
    TformMain& main = windows.main();
    main.KeepRunningGame(KeptGamePlace::FromEnvironment());
    auto paint = main.feldPaintBox()->onPaint;
    main.feldPaintBox()->onPaint = [&](QPainter& painter) {
        paint(painter);
        if (expectGame && !main.state().Running)
            return;
        std::printf("%.3f\n", (NowNs() - launched) / 1e6);
        std::fflush(stdout);
        std::_Exit(0);
    };
    main.show();
    if (!main.ResumeKeptGame() && expectGame)
        return 2;
    return QApplication::exec();
}

// The largest game, half of it on the field, kept as the program keeps it.
void KeepLargestGame(const std::string& folder)
{
    GameState game;
    testkit::StartHalfLaidGame(game, folder + "/motiv.bmp");
    if (!game.Running)
        return;
    const KeptGamePlace place(folder + "/state/tesselino");
    if (!place.MakeFolder() || !KeptGameWriter::WriteFile(place.gamePath(), KeptGameSnapshot::Take(game, {}), 1000)) {
        // Without a kept game the started program paints no field, and the benchmark says so.
    }
}

void BM_StartToFirstFieldPaint(benchmark::State& state)
{
    char pattern[] = "/tmp/tesselino-start-XXXXXX";
    const std::string folder = ::mkdtemp(pattern);
    const bool kept = state.range(0) == 1;
    if (kept)
        KeepLargestGame(folder);
    setenv("XDG_STATE_HOME", (folder + "/state").c_str(), 1);
    setenv("MORVAN_REGISTRY_ROOT", (folder + "/registry").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    double cpuMs = 0;
    for (auto _ : state) {
        int out[2];
        if (::pipe(out) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        const std::string launched = std::to_string(NowNs());
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(out[1], 1);
            setenv("TESSELINO_BENCH_LAUNCHED", launched.c_str(), 1);
            setenv("TESSELINO_BENCH_EXPECT_GAME", kept ? "1" : "0", 1);
            ::execl("/proc/self/exe", "tesselino_window_bench", kResumeStartChild, nullptr);
            std::_Exit(3);
        }
        ::close(out[1]);
        char text[64] = {};
        const ssize_t n = ::read(out[0], text, sizeof text - 1);
        ::close(out[0]);
        int status = 0;
        rusage usage{};
        ::wait4(child, &status, 0, &usage);
        cpuMs += (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
        if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not paint its field");
            break;
        }
        state.SetIterationTime(std::atof(text) / 1000.0);
    }
    // On a busy machine the wall time is mostly waiting; the processor time
    // of the started program tells what the start itself costs.
    state.counters["program_cpu_ms"] = cpuMs / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartToFirstFieldPaint)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int RunResumeStartChild(int argc, char** argv)
{
    const char* launched = std::getenv("TESSELINO_BENCH_LAUNCHED");
    const char* expect = std::getenv("TESSELINO_BENCH_EXPECT_GAME");
    return RunChild(argc, argv, launched ? std::atoll(launched) : NowNs(), !expect || std::string(expect) != "0");
}
