// puzzle-tool bench, photo part: from a 12-megapixel JPEG photo to a running
// game, against ImageMagick shrinking the same file to 1600 x 1200.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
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

namespace tesselino::tool {

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(const timeval& t)
{
    return t.tv_sec + t.tv_usec / 1e6;
}

// A photo-like picture: smooth light with grain, and some sharp edges.
Picture PhotoMotif(int width, int height)
{
    Picture photo(width, height, 24);
    RandomGenerator grain(7);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = photo.row(y);
        for (int x = 0; x < width; ++x, row += 3) {
            const bool stripe = (x / 97 + y / 61) % 5 == 0;
            row[0] = static_cast<std::uint8_t>((x * 200 / width + grain.random(24)) & 0xFF);
            row[1] = static_cast<std::uint8_t>((y * 180 / height + grain.random(24)) & 0xFF);
            row[2] = static_cast<std::uint8_t>(stripe ? 250 : ((x + y) * 150 / (width + height) + 60));
        }
    }
    return photo;
}

// Processor and wall seconds of one run of ImageMagick's convert; negative
// when it could not be run.
std::pair<double, double> RunConvert(const std::string& in, const std::string& out)
{
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid < 0)
        return {-1, -1};
    if (pid == 0) {
        ::execlp("convert", "convert", in.c_str(), "-resize", "1600x1200", out.c_str(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {-1, -1};
    return {Seconds(usage.ru_utime) + Seconds(usage.ru_stime), wall};
}

double ThreadCpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

}  // namespace

int RunPhotoBench(int runs, const std::string& folder)
{
    const std::string photo = folder + "/photo.jpg";
    {
        auto jpeg = EncodeJpeg(PhotoMotif(4032, 3024), 90);
        if (!jpeg || !WriteFileAtomically(photo, *jpeg))
            return Failed("the bench photo could not be written in " + folder);
    }
    double ourCpu = 1e9, ourWall = 1e9;
    int pieces = 0;
    for (int i = 0; i < runs; ++i) {
        const double cpu = ThreadCpuSeconds();
        const auto wall = Clock::now();
        // The new game command at the dialog's defaults: s = 80, depth 2, intensity 2.
        auto motif = LoadPicture(photo);
        if (!motif)
            return Failed("the bench photo could not be read: " + motif.error().message);
        GameState game([] { return std::uint32_t{0}; });
        InstallBuiltInCurves(game.Curves);
        NewGameChoice choice;
        choice.Settings = {photo, 80, 2, 2};
        choice.Motif = std::move(motif->picture);
        RandomGenerator random(5);
        SilentDialogs dialogs;
        StartNewGame(game, choice, random, dialogs);
        ourCpu = std::min(ourCpu, ThreadCpuSeconds() - cpu);
        ourWall = std::min(ourWall, std::chrono::duration<double>(Clock::now() - wall).count());
        pieces = game.PieceCount;
    }
    char line[160];
    std::snprintf(line, sizeof line, "12 MP JPEG photo to running game (%d pieces): %.2f ms (wall %.2f ms)", pieces,
                  ourCpu * 1e3, ourWall * 1e3);
    std::cout << line << std::endl;

    double theirCpu = 1e9, theirWall = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto [cpu, wall] = RunConvert(photo, folder + "/out.bmp");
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

int RunPictureBench(const std::string& path, int runs)
{
    double cpu = 1e9, wall = 1e9;
    PictureSize original;
    PictureSize loaded;
    for (int i = 0; i < runs; ++i) {
        const double cpuStart = ThreadCpuSeconds();
        const auto wallStart = Clock::now();
        auto motif = LoadPicture(path);
        if (!motif)
            return Failed(path + " could not be read: " + motif.error().message);
        cpu = std::min(cpu, ThreadCpuSeconds() - cpuStart);
        wall = std::min(wall, std::chrono::duration<double>(Clock::now() - wallStart).count());
        original = motif->original;
        loaded = {motif->picture.width(), motif->picture.height()};
    }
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
