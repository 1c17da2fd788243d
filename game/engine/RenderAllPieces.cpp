#include "game/engine/RenderAllPieces.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

#include "game/engine/GameState.h"
#include "game/engine/PieceOutline.h"
#include "game/engine/ReliefReference.h"
#include "game/engine/ReliefShader.h"
#include "game/engine/UserDialogs.h"

namespace tesselino {

namespace {

using Clock = std::chrono::steady_clock;

// Adds the time since the last call to one of the counters, when timing.
// The steady clock is cheap to read; a processor-time clock would cost a
// system call per reading, more than the work of a small piece.
class StageClock {
public:
    explicit StageClock(RenderTimes* times) : times_(times), last_(times ? Clock::now() : Clock::time_point{}) {}
    void charge(double RenderTimes::*counter)
    {
        if (!times_)
            return;
        const Clock::time_point now = Clock::now();
        times_->*counter += std::chrono::duration<double, std::milli>(now - last_).count();
        last_ = now;
    }

private:
    RenderTimes* times_;
    Clock::time_point last_;
};

// A 32-bit picture all white, the unused fourth byte 0 as everywhere.
void FillWhite(Picture& picture)
{
    constexpr std::uint32_t white = 0x00FFFFFF;
    std::uint8_t* bytes = picture.data();
    for (std::size_t i = 0; i + 4 <= picture.sizeInBytes(); i += 4)
        std::memcpy(bytes + i, &white, 4);
}

// Calls f(row, left, right) for the pixels of the region inside the w x h
// box at the origin, row by row.
template <class F>
void ForEachSpanInBox(const Region& region, int w, int h, F&& f)
{
    const int top = std::max(region.top(), 0);
    const int bottom = std::min(region.bottom(), h);
    for (int y = top; y < bottom; ++y)
        for (const Span& span : region.row(y)) {
            const int left = std::max(span.left, 0);
            const int right = std::min(span.right, w);
            if (left < right)
                f(y, left, right);
        }
}

// The piece's motif pixels (the box at motifX, motifY of a 24- or 32-bit
// motif) into a black 32-bit cut-out, and the mask made black, inside the
// region only: what a clipped block copy and a region fill give.
void CutThroughRegion(const Region& region, const Picture& motif, int motifX, int motifY, Picture& cut, Picture& mask)
{
    const int b = cut.width();
    const int motifBytes = motif.bytesPerPixel();
    ForEachSpanInBox(region, b, b, [&](int y, int left, int right) {
        std::memset(mask.row(y) + left * 4, 0, static_cast<std::size_t>(right - left) * 4);
        const int my = motifY + y;
        if (my < 0 || my >= motif.height())
            return;
        const int from = std::max(left, -motifX);
        const int to = std::min(right, motif.width() - motifX);
        const std::uint8_t* in = motif.row(my) + static_cast<std::ptrdiff_t>(motifX + from) * motifBytes;
        std::uint8_t* out = cut.row(y) + from * 4;
        for (int x = from; x < to; ++x, in += motifBytes, out += 4) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = 0;
        }
    });
}

// The shaded 32-bit piece onto the 24-bit sheet with its box at (x, y),
// inside the region only.
void PlaceThroughRegion(const Region& region, const Picture& shaded, Picture& sheet, int x, int y)
{
    const int w = std::min(shaded.width(), sheet.width() - x);
    const int h = std::min(shaded.height(), sheet.height() - y);
    ForEachSpanInBox(region, w, h, [&](int row, int left, int right) {
        const std::uint8_t* in = shaded.row(row) + left * 4;
        std::uint8_t* out = sheet.row(y + row) + static_cast<std::ptrdiff_t>(x + left) * 3;
        for (int i = left; i < right; ++i, in += 4, out += 3) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
    });
}

}  // namespace

void RenderAllPieces(GameState& game, UserDialogs& progress, ReliefMethod relief, RenderTimes* times)
{
    const int s = game.SegmentSize;
    const int m = game.PieceMargin();
    const int b = game.PieceBoxSize();
    const int columns = game.Columns();
    const int rows = game.Rows();
    const int count = std::clamp(std::min(game.PieceCount, columns * rows), 0, game.Pieces.capacity());

    game.PieceSheet.reshape(columns * s + 2 * m, rows * s + 2 * m, 24);
    game.PieceSheet.fill(0xFFFFFF);

    // One outline region, cut-out and mask serve every piece in turn. The
    // region traced at the box's origin serves at the sheet place too: a
    // whole-pixel shift moves a region without changing its shape. The span
    // loops give what clipped block copies give (the tests compare them).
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

        std::memset(cut.data(), 0, cut.sizeInBytes());
        FillWhite(mask);
        CutThroughRegion(region, game.MotifPicture, x - m, y - m, cut, mask);
        const Picture shaded = relief == ReliefMethod::Fast
                                   ? shader.Apply(cut, mask)
                                   : ApplyReliefReference(cut, mask, game.EffectDepth, game.EffectIntensity);
        clock.charge(&RenderTimes::Relief);

        PlaceThroughRegion(region, shaded, game.PieceSheet, x, y);
        clock.charge(&RenderTimes::Copy);
    }
    progress.showProgress("", 0);
}

}  // namespace tesselino
