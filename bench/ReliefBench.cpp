// Relief shading: the fast shader against the plain reference, on piece
// boxes of the largest puzzle (1600 x 1200 motif, s = 10: 19,200 boxes of
// 18 x 18) at depth 10.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "game/engine/ReliefReference.h"
#include "game/engine/ReliefShader.h"

namespace tesselino {
namespace {

// kBox equals kCell plus two margins: 10 + 2 * 4 = 18, the box of the largest puzzle's pieces.
constexpr int kBox = 18;
constexpr int kMargin = 4;
constexpr int kCell = 10;
constexpr int kPiecesOfTheLargestPuzzle = 160 * 120;

// A piece-like mask: the cell plus a round tab or blank on each side.
Picture PieceMask(std::mt19937& random)
{
    // A white background with inside pixels set to 0, so in the mask black marks the piece.
    Picture mask(kBox, kBox, 32);
    mask.fill(0xFFFFFF);
    const int mid = kMargin + kCell / 2;
    // These are the midpoints of the cell's four sides; with mid = 9 they are (9,4), (14,9),
    // (9,14) and (4,9).
    const int cx[4] = {mid, kMargin + kCell, mid, kMargin};
    const int cy[4] = {kMargin, mid, kMargin + kCell, mid};
    bool tab[4];
    for (bool& t : tab)
        t = random() % 2;
    for (int y = 0; y < kBox; ++y)
        for (int x = 0; x < kBox; ++x) {
            bool inside = x >= kMargin && x < kMargin + kCell && y >= kMargin && y < kMargin + kCell;
            for (int side = 0; side < 4; ++side) {
                const int dx = x - cx[side], dy = y - cy[side];
                // A disc of radius 3 around each side's midpoint is set to that side's tab value.
                // It adds pixels beyond the cell for a tab and cuts them out of the cell for a
                // blank; for example, (9,2) is inside only when the first side is a tab.
                if (dx * dx + dy * dy <= 9)
                    inside = tab[side];
            }
            if (inside)
                mask.setPixel(x, y, 0);
        }
    return mask;
}

struct Sample {
    std::vector<Picture> masks;
    std::vector<Picture> pictures;
};

const Sample& Pieces()
{
    // Built once on first use from seed 1, so every benchmark draws on the same 64 masks and noise
    // pictures.
    static const Sample sample = [] {
        Sample s;
        std::mt19937 random(1);
        for (int i = 0; i < 64; ++i) {
            s.masks.push_back(PieceMask(random));
            Picture p(kBox, kBox, 32);
            for (int y = 0; y < kBox; ++y)
                for (int x = 0; x < kBox; ++x)
                    p.setPixel(x, y, random() & 0xFFFFFF);
            s.pictures.push_back(std::move(p));
        }
        return s;
    }();
    return sample;
}

void BM_ReliefFastPiece(benchmark::State& state)
{
    const Sample& s = Pieces();
    ReliefShader shader(static_cast<int>(state.range(0)), 0.1);
    std::size_t i = 0;
    for (auto _ : state) {
        // i % 64 cycles through the sample, so successive calls get different pieces.
        benchmark::DoNotOptimize(shader.Apply(s.pictures[i % 64], s.masks[i % 64]));
        ++i;
    }
    // Items equal iterations, one piece per iteration, so the rate reads as pieces per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReliefFastPiece)->Arg(2)->Arg(10);

void BM_ReliefReferencePiece(benchmark::State& state)
{
    const Sample& s = Pieces();
    const int depth = static_cast<int>(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ApplyReliefReference(s.pictures[i % 64], s.masks[i % 64], depth, 0.1));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReliefReferencePiece)->Arg(2)->Arg(10);

// Every box of the largest puzzle, through the cached ApplyRelief as the
// generation calls it.
void BM_ReliefLargestPuzzle(benchmark::State& state)
{
    const Sample& s = Pieces();
    // One iteration covers all 19,200 boxes, cycling through the 64 samples.
    for (auto _ : state)
        for (int n = 0; n < kPiecesOfTheLargestPuzzle; ++n)
            benchmark::DoNotOptimize(ApplyRelief(s.pictures[n % 64], s.masks[n % 64], 10, 0.1));
    state.SetItemsProcessed(state.iterations() * kPiecesOfTheLargestPuzzle);
}
BENCHMARK(BM_ReliefLargestPuzzle)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tesselino
