// The autoplay figure of puzzle-tool bench: a whole game of 1,000 pieces
// played through the play surface, from the full store to the congratulation.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <tuple>

#include "ToolCommands.h"
#include "game/engine/BuildPieceRecords.h"
#include "game/engine/EdgeCurves.h"
#include "game/engine/GameState.h"
#include "game/engine/NewGameCommand.h"
#include "game/engine/RandomGenerator.h"
#include "game/engine/RenderAllPieces.h"
#include "game/engine/ShuffleIntoStore.h"
#include "game/engine/SilentDialogs.h"
#include "game/play/AutoPlayer.h"
#include "game/play/PlaySurface.h"
#include "testkit/Stopwatch.h"

namespace tesselino::tool {

namespace {

using testing::ThreadCpuMs;

}  // namespace

// Plays the given number of complete games. It reports the run with the least thread processor
// time, together with that same run's wall time. Only AutoPlayer::Play is timed, so building and
// rendering the pieces do not count.
int RunAutoplayBench(int runs)
{
    double bestCpu = 0, bestWall = 0;
    int pieces = 0;
    for (int run = 0; run < runs; ++run) {
        // Each run starts from a new GameState, so no state from an earlier game carries over.
        GameState game([] { return std::uint32_t{0}; });
        InstallBuiltInCurves(game.Curves);
        Picture motif(1600, 1000, 24);
        // A gradient motif: red rises across x from 0 to 1599 × 255 / 1600 = 254, green rises down
        // y to 254, and blue stays fixed.
        for (int y = 0; y < 1000; ++y)
            for (int x = 0; x < 1600; ++x)
                motif.setPixel(x, y, static_cast<std::uint32_t>((x * 255 / 1600) << 16 | (y * 255 / 1000) << 8 | 0x40));
        // A segment size of 40 divides 1600 × 1000 into 40 × 25 = 1000 cells, the piece count
        // named in the output line.
        game.SegmentSize = 40;
        CutMotifToWholeCells(motif, game.SegmentSize, game.MotifPicture);
        // The seed differs per run (1, 2, 3, …), so each run shuffles differently but
        // reproducibly.
        RandomGenerator random(run + 1);
        std::ignore = BuildPieceRecords(game, random);  // a fixed grid of the built-in curves always fits
        SilentDialogs dialogs;
        if (!RenderAllPieces(game, dialogs))
            return Failed("the pieces could not be made");
        ShuffleIntoStore(game, random);
        game.Running = true;
        PlaySurface surface(game);
        surface.CreatePictures();
        surface.GameReplaced();

        const auto wall = std::chrono::steady_clock::now();
        const double cpu = ThreadCpuMs();
        const auto played = AutoPlayer(game, surface).Play();
        const double spentCpu = ThreadCpuMs() - cpu;
        const double spentWall =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
        if (!played)
            return Failed("autoplay: " + played.error().message);
        // Run 0 always sets the first best, so the comparison never meets the initial zero.
        if (run == 0 || spentCpu < bestCpu)
            bestCpu = spentCpu, bestWall = spentWall;
        // The piece count is taken from the last run; every run uses the same motif and segment
        // size.
        pieces = game.PieceCount;
    }
    // snprintf truncates rather than overflows if the formatted line exceeds 160 characters.
    char line[160];
    std::snprintf(line, sizeof line,
                  "autoplay 1600x1000 s=40 (%d pieces, store to congratulation): %.2f ms (wall %.2f ms)", pieces,
                  bestCpu, bestWall);
    std::cout << line << std::endl;
    return 0;
}

}  // namespace tesselino::tool
