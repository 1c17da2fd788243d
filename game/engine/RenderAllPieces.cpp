#include "game/engine/RenderAllPieces.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "game/engine/GameState.h"
#include "game/engine/PieceOutline.h"
#include "game/engine/ReliefReference.h"
#include "game/engine/ReliefShader.h"
#include "game/engine/UserDialogs.h"
#include "platform/RasterOps.h"

namespace tesselino {

namespace {

// Processor time of this thread in milliseconds: on a busy machine it says
// more about the work than the clock on the wall.
double ThreadCpuMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Adds the time since the last call to one of the counters, when timing.
class StageClock {
public:
    explicit StageClock(RenderTimes* times) : times_(times), last_(times ? ThreadCpuMs() : 0) {}
    void charge(double RenderTimes::*counter)
    {
        if (!times_)
            return;
        const double now = ThreadCpuMs();
        times_->*counter += now - last_;
        last_ = now;
    }

private:
    RenderTimes* times_;
    double last_;
};

}  // namespace

void RenderAllPieces(GameState& game, UserDialogs& progress, ReliefMethod relief, RenderTimes* times)
{
    const int s = game.SegmentSize;
    const int m = game.PieceMargin();
    const int b = game.PieceBoxSize();
    const int columns = game.Columns();
    const int rows = game.Rows();
    const int count = std::clamp(std::min(game.PieceCount, columns * rows), 0, game.Pieces.capacity());

    game.PieceSheet = Picture(columns * s + 2 * m, rows * s + 2 * m, 24);
    game.PieceSheet.fill(0xFFFFFF);

    // One outline region, cut-out and mask serve every piece in turn; the
    // region traced at the box's origin is moved to the sheet place, which
    // gives the same pixels as tracing it there.
    ReliefShader shader(game.EffectDepth, game.EffectIntensity);
    Region region;
    Picture cut(b, b, 32);
    Picture mask(b, b, 32);
    StageClock clock(times);
    for (int n = 1; n <= count; ++n) {
        if (n % 10 == 0)
            progress.showProgress("Erzeuge Teil " + std::to_string(n) + " von " + std::to_string(count),
                                  static_cast<double>(n) / count);
        const PieceRecord& p = game.Pieces[n];
        const int x = p.Column * s;
        const int y = p.Row * s;
        PieceRegion(game, n, 0, 0, region);
        clock.charge(&RenderTimes::Outlines);

        cut.fill(0);
        copyBlock(cut, 0, 0, b, b, game.MotifPicture, x - m, y - m, RasterOp::Copy, &region);
        mask.fill(0xFFFFFF);
        fillRegion(mask, region, 0);
        const Picture shaded = relief == ReliefMethod::Fast
                                   ? shader.Apply(cut, mask)
                                   : ApplyReliefReference(cut, mask, game.EffectDepth, game.EffectIntensity);
        clock.charge(&RenderTimes::Relief);

        region.offset(x, y);
        copyBlock(game.PieceSheet, x, y, b, b, shaded, 0, 0, RasterOp::Copy, &region);
        clock.charge(&RenderTimes::Copy);
    }
    progress.showProgress("", 0);
}

}  // namespace tesselino
