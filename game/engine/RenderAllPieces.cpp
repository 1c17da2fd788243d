#include "game/engine/RenderAllPieces.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "game/engine/GameState.h"
#include "game/engine/PieceOutline.h"
#include "game/engine/ReliefReference.h"
#include "game/engine/ReliefShader.h"
#include "game/engine/UserDialogs.h"
#include "platform/RunInChunks.h"
#include "platform/WorkerThreads.h"

namespace tesselino {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kOutOfMemory = "out of memory";

std::atomic<int> failFromPiece{0};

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

// One worker's tools for cutting and shading.
struct PieceWorker {
    PieceWorker(const ReliefShader& prototype, int b) : shader(prototype), cut(b, b, 32), mask(b, b, 32) {}

    ReliefShader shader;
    Picture cut;
    Picture mask;
    RenderTimes times;
};

// The shaded pieces of one chunk with their outlines, kept until the chunk's
// turn to go onto the sheet.
struct PieceStrip {
    int first = 0;
    int last = 0;
    std::vector<Region> regions;
    std::vector<Picture> shaded;
};

// Puts chunks onto the sheet strictly in their order: outlines of odd curves
// may overlap, and then the piece drawn last must be the one the plain
// piece-by-piece order draws last. A worker whose chunk is early hands it
// over and goes on to its next one; whoever finishes the chunk that is due
// places it and every finished one after it. Nobody waits for a turn: on a
// busy machine a worker that waited for a descheduled one lost its core
// until the scheduler came back to it. Only when every strip is waiting for
// its turn does a worker wait for one to come free, which bounds the memory.
// A chunk gets a strip only within as many chunks of the due one as there
// are strips: so the due chunk always finds one, however the workers run.
class PlacingOrder {
public:
    PlacingOrder(int chunks, int strips)
        : strips_(static_cast<std::size_t>(strips)), ready_(static_cast<std::size_t>(chunks), -1)
    {
        for (int i = 0; i < static_cast<int>(strips_.size()); ++i)
            free_.push_back(i);
    }

    // A strip to fill with the chunk; nullptr when the work was given up.
    PieceStrip* Take(int chunk)
    {
        std::unique_lock lock(mutex_);
        const int window = static_cast<int>(strips_.size());
        freed_.wait(lock, [&] { return chunk - next_ < window || abandoned_; });
        if (abandoned_ || free_.empty())
            return nullptr;
        PieceStrip* strip = &strips_[static_cast<std::size_t>(free_.back())];
        free_.pop_back();
        return strip;
    }

    // Hands over the filled strip of a chunk; place(strip) runs for it and
    // for any later ones, in chunk order, on one thread at a time.
    template <class Place>
    void Finish(int chunk, PieceStrip& strip, Place&& place)
    {
        std::unique_lock lock(mutex_);
        ready_[static_cast<std::size_t>(chunk)] = static_cast<int>(&strip - strips_.data());
        if (placing_)
            return;  // the thread that places now comes to it
        placing_ = true;
        while (next_ < static_cast<int>(ready_.size()) && ready_[static_cast<std::size_t>(next_)] >= 0 && !abandoned_) {
            const int index = ready_[static_cast<std::size_t>(next_)];
            lock.unlock();
            place(strips_[static_cast<std::size_t>(index)]);
            lock.lock();
            ready_[static_cast<std::size_t>(next_)] = -1;
            ++next_;
            free_.push_back(index);
            freed_.notify_all();
        }
        placing_ = false;
    }

    void Abandon()
    {
        {
            std::lock_guard lock(mutex_);
            abandoned_ = true;
        }
        freed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<PieceStrip> strips_;
    std::vector<int> ready_;  // per chunk: its filled strip, or -1
    std::vector<int> free_;   // strips to fill
    int next_ = 0;            // the chunk due on the sheet
    bool placing_ = false;
    bool abandoned_ = false;
};

// Pieces per chunk: a few per thread and round for balance, and a strip of
// about a megabyte at most, whatever the piece size.
int ChunkSize(int count, int threads, int b)
{
    if (threads <= 1)
        return 1;
    constexpr int kStripBytes = 1 << 20;
    const int byBytes = std::max(1, kStripBytes / std::max(b * b * 4, 1));
    return std::clamp(count / (threads * 8), 1, std::min(64, byBytes));
}

// Strips for chunks waiting their turn: two per worker at work at once (no
// more than the cores, however many threads take turns). More let a worker
// run further ahead of a descheduled one, but every fresh strip is memory
// to fault in again on each game; on a busy machine with two cores loads
// with 4 MiB of strips took longer than with these.
int StripCount(int threads)
{
    return 2 * std::min(threads, CoreCount());
}

// RenderAllPieces without the closing report; throws when the sheet or a
// worker's tools do not fit in memory.
Result<void> RenderSheet(GameState& game, UserDialogs& progress, const RenderOptions& options)
{
    const int s = game.SegmentSize;
    const int m = game.PieceMargin();
    const int b = game.PieceBoxSize();
    const int columns = game.Columns();
    const int rows = game.Rows();
    const int count = std::clamp(std::min(game.PieceCount, columns * rows), 0, game.Pieces.capacity());

    game.PieceSheet.reshape(columns * s + 2 * m, rows * s + 2 * m, 24);
    game.PieceSheet.fill(0xFFFFFF);

    const int threads = std::max(options.Threads > 0 ? options.Threads : WorkerThreadCount(), 1);
    const int chunk = ChunkSize(count, threads, b);
    // One outline region, cut-out and mask serve every piece of a worker in
    // turn. The region traced at the box's origin serves at the sheet place
    // too: a whole-pixel shift moves a region without changing its shape. The
    // span loops give what clipped block copies give (the tests compare them).
    const ReliefShader prototype(game.EffectDepth, game.EffectIntensity);
    std::vector<PieceWorker> workers;
    workers.reserve(static_cast<std::size_t>(threads));
    for (int w = 0; w < threads; ++w)
        workers.emplace_back(prototype, b);
    const int chunks = count > 0 ? (count - 1) / chunk + 1 : 0;
    PlacingOrder order(chunks, StripCount(threads));
    const GameState& source = game;
    Picture& sheet = game.PieceSheet;

    // Pieces first..last - 1 are numbers first + 1..last.
    const auto body = [&](int worker, int first, int last) {
        PieceWorker& w = workers[static_cast<std::size_t>(worker)];
        try {
            PieceStrip* strip = order.Take(first / chunk);
            if (!strip)
                return;
            const std::size_t size = static_cast<std::size_t>(last - first);
            if (strip->regions.size() < size)
                strip->regions.resize(size);
            if (strip->shaded.size() < size)
                strip->shaded.resize(size);
            strip->first = first;
            strip->last = last;
            StageClock clock(options.Times ? &w.times : nullptr);
            for (int n = first + 1; n <= last; ++n) {
                if (const int f = failFromPiece.load(std::memory_order_relaxed); f > 0 && n >= f)
                    throw std::bad_alloc();
                const std::size_t i = static_cast<std::size_t>(n - first - 1);
                const PieceRecord& p = source.Pieces[n];
                PieceRegion(source, n, 0, 0, strip->regions[i]);
                clock.charge(&RenderTimes::Outlines);

                std::memset(w.cut.data(), 0, w.cut.sizeInBytes());
                FillWhite(w.mask);
                CutThroughRegion(strip->regions[i], source.MotifPicture, p.Column * s - m, p.Row * s - m, w.cut,
                                 w.mask);
                strip->shaded[i] =
                    options.Relief == ReliefMethod::Fast
                        ? w.shader.Apply(w.cut, w.mask)
                        : ApplyReliefReference(w.cut, w.mask, source.EffectDepth, source.EffectIntensity);
                clock.charge(&RenderTimes::Relief);
            }
            order.Finish(first / chunk, *strip, [&](const PieceStrip& done) {
                for (int n = done.first + 1; n <= done.last; ++n) {
                    const std::size_t i = static_cast<std::size_t>(n - done.first - 1);
                    const PieceRecord& p = source.Pieces[n];
                    PlaceThroughRegion(done.regions[i], done.shaded[i], sheet, p.Column * s, p.Row * s);
                }
            });
            clock.charge(&RenderTimes::Copy);
        } catch (...) {
            order.Abandon();  // no one waits for a strip that never comes free
            throw;
        }
    };

    // Ten is always the first report; after it, the step the workers have
    // reached whenever the caller looks (the window paints no faster), and
    // the last step once all are done.
    int reported = 0;
    const auto report = [&](int n) {
        progress.showProgress("Erzeuge Teil " + std::to_string(n) + " von " + std::to_string(count),
                              static_cast<double>(n) / count);
        reported = n;
    };
    const auto watch = [&](int done) {
        const int reached = done / 10 * 10;
        if (reached <= reported)
            return;
        if (reported == 0 && reached > 10)
            report(10);
        report(reached);
    };
    const Result<void> made = RunInChunks({count, chunk, threads}, body, watch);
    if (options.Times)
        for (const PieceWorker& w : workers) {
            options.Times->Outlines += w.times.Outlines;
            options.Times->Relief += w.times.Relief;
            options.Times->Copy += w.times.Copy;
        }
    return made;
}

}  // namespace

Result<void> RenderAllPieces(GameState& game, UserDialogs& progress, const RenderOptions& options)
{
    Result<void> made;
    try {
        made = RenderSheet(game, progress, options);
    } catch (const std::bad_alloc&) {
        made = Fail(kOutOfMemory);
    }
    progress.showProgress("", 0);
    return made;
}

void FailPiecesForTests(int fromPiece)
{
    failFromPiece.store(fromPiece, std::memory_order_relaxed);
}

}  // namespace tesselino
