// puzzle-tool bench, photo part: from a 12-megapixel JPEG photo to a running
// game, against ImageMagick shrinking the same file to 1600 x 1200; then
// baseline and progressive photos of several sizes, each in a process of
// its own so its peak memory is its own.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ToolCommands.h"
#include "game/engine/EdgeCurves.h"
#include "game/engine/GameState.h"
#include "game/engine/NewGameCommand.h"
#include "game/engine/RandomGenerator.h"
#include "game/engine/SilentDialogs.h"
#include "platform/FileBytes.h"
#include "platform/JpegFile.h"
#include "platform/LoadPicture.h"
#include "platform/WorkerThreads.h"

namespace tesselino::tool {

namespace {

using Clock = std::chrono::steady_clock;

// Turns a timeval into seconds: 2 s and 500000 µs give 2.5.
double Seconds(const timeval& t)
{
    return t.tv_sec + t.tv_usec / 1e6;
}

// A photo-like picture: smooth light with grain, and some sharp edges.
Picture PhotoMotif(int width, int height)
{
    Picture photo(width, height, 24);
    // The fixed seed 7 makes the picture, and so the JPEG, the same on every call with the same
    // size.
    RandomGenerator grain(7);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = photo.row(y);
        for (int x = 0; x < width; ++x, row += 3) {
            // The picture is divided into blocks 97 pixels wide and 61 high. Blocks where (x/97 +
            // y/61) mod 5 is 0 get a blue channel of 250, giving sharp edges. The block at x
            // 0..96, y 0..60 is one of them.
            const bool stripe = (x / 97 + y / 61) % 5 == 0;
            // Red ramps with x and green with y, each plus grain; the & 0xFF keeps the low byte if
            // a sum passes 255.
            row[0] = static_cast<std::uint8_t>((x * 200 / width + grain.random(24)) & 0xFF);
            row[1] = static_cast<std::uint8_t>((y * 180 / height + grain.random(24)) & 0xFF);
            // Outside the stripes, blue ramps with x+y from 60 up to just under 210.
            row[2] = static_cast<std::uint8_t>(stripe ? 250 : ((x + y) * 150 / (width + height) + 60));
        }
    }
    return photo;
}

// Processor and wall seconds of one run of ImageMagick's convert; negative
// when it could not be run.
std::pair<double, double> RunConvert(const std::string& in, const std::string& out)
{
    // Wall time is taken before the fork, so process start and exec are part of convert's figure.
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid < 0)
        return {-1, -1};
    // The child finds convert through PATH. Exit code 127 when exec fails reaches the parent as a
    // nonzero status, reported as -1.
    if (pid == 0) {
        ::execlp("convert", "convert", in.c_str(), "-resize", "1600x1200", out.c_str(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    // A signal or a nonzero exit counts as not run, so no partial timing is used.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {-1, -1};
    return {Seconds(usage.ru_utime) + Seconds(usage.ru_stime), wall};
}

// With the worker threads: what the whole process spent, as convert's
// figure counts its threads too.
double ProcessCpuSeconds()
{
    // The CPU time of every thread in this process, so worker threads are counted like convert's.
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Best processor and wall seconds of the photo to a running game.
struct PhotoRun {
    // Start at 1e9 so the first run's times always replace these.
    double cpu = 1e9, wall = 1e9;
    int pieces = 0;
};

// One photo file to a running game at the dialog's defaults; false when it
// could not be loaded or made into a game.
bool PhotoToGame(const std::string& photo, PhotoRun& best)
{
    // The timing covers loading the file, installing the built-in curves and starting the game.
    const double cpu = ProcessCpuSeconds();
    const auto wall = Clock::now();
    auto motif = LoadPicture(photo);
    if (!motif)
        return false;
    GameState game([] { return std::uint32_t{0}; });
    InstallBuiltInCurves(game.Curves);
    NewGameChoice choice;
    choice.Settings = {photo, 80, 2, 2};
    choice.Motif = std::move(motif->picture);
    // The fixed seed 5 gives the same pieces on every run.
    RandomGenerator random(5);
    SilentDialogs dialogs;
    if (!StartNewGame(game, choice, random, dialogs))
        return false;
    // Only the fastest processor and wall times are kept; the piece count is the last run's.
    best.cpu = std::min(best.cpu, ProcessCpuSeconds() - cpu);
    best.wall = std::min(best.wall, std::chrono::duration<double>(Clock::now() - wall).count());
    best.pieces = game.PieceCount;
    return true;
}

struct PhotoKind {
    const char* name;
    int width, height;
    bool fullColour, progressive;
};

// What the runs of one photo in a child process measured.
struct ChildRun {
    PhotoRun best;
    double peakMegabytes = 0;
    bool made = false;
};

// The runs of one photo in a child process of its own, so the peak memory
// is that photo's.
ChildRun BenchPhotoInChild(const std::string& photo, int runs)
{
    // When the pipe or fork fails, made stays false and the caller reports failure.
    ChildRun result;
    int channel[2];
    if (::pipe(channel) != 0)
        return result;
    // Flushing before the fork keeps buffered output from being written by both processes.
    std::cout.flush();
    const pid_t pid = ::fork();
    // The child does every run, reads its peak resident size (taken as kilobytes, so /1024 gives
    // MB), and sends the whole ChildRun to the parent. _exit ends it without running the parent's
    // exit handlers.
    if (pid == 0) {
        ::close(channel[0]);
        for (int i = 0; i < runs; ++i)
            if (!PhotoToGame(photo, result.best))
                ::_exit(1);
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        result.peakMegabytes = usage.ru_maxrss / 1024.0;
        result.made = true;
        // The struct travels as raw bytes; both ends are the same program, so the layout matches.
        const bool sent = ::write(channel[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    // When fork failed (pid < 0), nothing is read and made stays false.
    if (pid > 0) {
        ChildRun received;
        // A short read, such as when the child died before writing, leaves the result empty.
        if (::read(channel[0], &received, sizeof received) == static_cast<ssize_t>(sizeof received))
            result = received;
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The result counts only when the data arrived and the child exited with 0.
        result.made = result.made && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    ::close(channel[0]);
    return result;
}

}  // namespace

int RunPhotoBench(int runs, const std::string& folder)
{
    // 4032 x 3024 is about 12.2 million pixels, encoded at quality 90.
    const std::string photo = folder + "/photo.jpg";
    {
        auto jpeg = EncodeJpeg(PhotoMotif(4032, 3024), 90);
        if (!jpeg || !WriteFileAtomically(photo, *jpeg))
            return Failed("the bench photo could not be written in " + folder);
    }
    // Sets TESSELINO_THREADS for this one call, then restores its earlier value, or removes it if
    // it was unset.
    const auto photoToGame = [&](int threads, PhotoRun& best) -> bool {
        const char* before = std::getenv("TESSELINO_THREADS");
        const std::string kept = before ? before : "";
        ::setenv("TESSELINO_THREADS", std::to_string(threads).c_str(), 1);
        const bool made = PhotoToGame(photo, best);
        if (before)
            ::setenv("TESSELINO_THREADS", kept.c_str(), 1);
        else
            ::unsetenv("TESSELINO_THREADS");
        return made;
    };
    // Both counts alternate, so a busy machine weighs on both alike.
    const int threads = WorkerThreadCount();
    PhotoRun one, all;
    // Each pass times one thread and then all threads, so both see the same load. A failure in
    // either stops the bench.
    for (int i = 0; i < runs; ++i)
        if (!photoToGame(1, one) || !photoToGame(threads, all))
            return Failed("the bench photo could not be made into a game");
    char line[200];
    std::snprintf(line, sizeof line,
                  "12 MP JPEG photo to running game (%d pieces, wall): 1 thread %.2f ms, %d threads %.2f ms, ratio "
                  "%.2f",
                  all.pieces, one.wall * 1e3, threads, all.wall * 1e3, all.wall / std::max(one.wall, 1e-9));
    std::cout << line << std::endl;
    const double ourCpu = all.cpu, ourWall = all.wall;
    std::snprintf(line, sizeof line, "  with %d threads: %.2f ms (wall %.2f ms)", threads, ourCpu * 1e3, ourWall * 1e3);
    std::cout << line << std::endl;

    double theirCpu = 1e9, theirWall = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto [cpu, wall] = RunConvert(photo, folder + "/out.bmp");
        // A missing or failing convert ends the bench with status 0; only the comparison is
        // dropped.
        if (cpu < 0) {
            std::cout << "  ImageMagick's convert is not available: no ratio" << std::endl;
            return 0;
        }
        theirCpu = std::min(theirCpu, cpu);
        theirWall = std::min(theirWall, wall);
    }
    std::snprintf(line, sizeof line, "convert photo.jpg -resize 1600x1200 out.bmp: %.2f ms (wall %.2f ms)",
                  theirCpu * 1e3, theirWall * 1e3);
    std::cout << line << std::endl;
    std::snprintf(line, sizeof line, "photo to game / convert: %.2f (processor), %.2f (wall)", ourCpu / theirCpu,
                  ourWall / theirWall);
    std::cout << line << std::endl;
    return 0;
}

// Baseline and progressive photos of several sizes, each against convert.
int RunPhotoKindsBench(int runs, const std::string& folder)
{
    // 8000 x 6000 is 48 megapixels. The flags pick the chroma sampling and baseline or progressive
    // coding named in each entry.
    static constexpr PhotoKind kKinds[] = {
        {"12 MP progressive 4:2:0 JPEG", 4032, 3024, false, true},
        {"12 MP progressive 4:4:4 JPEG", 4032, 3024, true, true},
        {"48 MP progressive 4:4:4 JPEG", 8000, 6000, true, true},
        {"48 MP baseline 4:4:4 JPEG", 8000, 6000, true, false},
    };
    const std::string photo = folder + "/kind.jpg";
    for (const PhotoKind& kind : kKinds) {
        {
            auto jpeg = EncodeJpeg(PhotoMotif(kind.width, kind.height), 90, kind.fullColour, kind.progressive);
            if (!jpeg || !WriteFileAtomically(photo, *jpeg))
                return Failed("the bench photo could not be written in " + folder);
        }
        // Each kind runs in its own child, so its peak memory excludes the kinds before it.
        const ChildRun ours = BenchPhotoInChild(photo, runs);
        if (!ours.made)
            return Failed("the bench photo could not be made into a game");
        char line[200];
        std::snprintf(line, sizeof line, "%s to running game (%d pieces): %.2f ms (wall %.2f ms), peak memory %.1f MB",
                      kind.name, ours.best.pieces, ours.best.cpu * 1e3, ours.best.wall * 1e3, ours.peakMegabytes);
        std::cout << line << std::endl;
        double theirCpu = 1e9;
        // A failed convert returns -1, which makes the minimum negative and ends the loop.
        for (int i = 0; i < runs && theirCpu >= 0; ++i)
            theirCpu = std::min(theirCpu, RunConvert(photo, folder + "/out.bmp").first);
        // Without convert, only the comparison line is skipped; the next kind still runs.
        if (theirCpu < 0)
            continue;
        std::snprintf(line, sizeof line, "  convert -resize 1600x1200: %.2f ms; ours / convert: %.2f (processor)",
                      theirCpu * 1e3, ours.best.cpu / theirCpu);
        std::cout << line << std::endl;
    }
    // The temporary files are removed only after all kinds succeed; an early failure leaves them
    // behind.
    std::filesystem::remove(photo);
    std::filesystem::remove(folder + "/out.bmp");
    return 0;
}

// Loads the picture runs times and keeps the best processor and wall times. It reports the
// picture's original size, the size it was loaded at, and the process's peak memory.
int RunPictureBench(const std::string& path, int runs)
{
    double cpu = 1e9, wall = 1e9;
    PictureSize original;
    PictureSize loaded;
    for (int i = 0; i < runs; ++i) {
        const double cpuStart = ProcessCpuSeconds();
        const auto wallStart = Clock::now();
        auto motif = LoadPicture(path);
        if (!motif)
            return Failed(path + " could not be read: " + motif.error().message);
        cpu = std::min(cpu, ProcessCpuSeconds() - cpuStart);
        wall = std::min(wall, std::chrono::duration<double>(Clock::now() - wallStart).count());
        // The sizes are taken from the last run; every run loads the same file.
        original = motif->original;
        loaded = {motif->picture.width(), motif->picture.height()};
    }
    // The peak memory covers this whole process, not just the loads.
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    char line[200];
    std::snprintf(line, sizeof line, "load %d x %d as a %d x %d motif: %.2f ms (wall %.2f ms), peak memory %.1f MB",
                  original.width, original.height, loaded.width, loaded.height, cpu * 1e3, wall * 1e3,
                  usage.ru_maxrss / 1024.0);
    std::cout << line << std::endl;
    return 0;
}

}  // namespace tesselino::tool
