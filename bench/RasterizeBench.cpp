// Turning a piece outline into a region, and copying a piece through it.
#include "platform/Path.h"
#include "platform/Picture.h"
#include "platform/RasterOps.h"
#include "platform/Region.h"
#include "testkit/TabbedCell.h"

#include <benchmark/benchmark.h>

using namespace tesselino;
using outlines::Side;

namespace {

// Cell size s for the piece box size b = s + 2 * round(0.36 s).
int cellForBox(int box)
{
    // The box sizes follow the formula above: s = 25 gives 25 + 2 * 9 = 43, and s = 80 gives 80 +
    // 2 * 29 = 138. Any other box falls through to 120.
    switch (box) {
    case 18: return 10;
    case 43: return 25;
    case 138: return 80;
    default: return 120;  // box 206
    }
}

void tracePiece(Path& path, int box)
{
    const int s = cellForBox(box);
    // This is the margin around the cell; for box 206 it is (206 - 120) / 2 = 43.
    const int m = (box - s) / 2;
    path.clear();
    outlines::addTabbedCell(path, m, m, s, {Side::Tab, Side::Blank, Side::Blank, Side::Tab});
}

void BM_PieceRegion(benchmark::State& state)
{
    const int box = static_cast<int>(state.range(0));
    Path path;
    Region region;
    for (auto _ : state) {
        tracePiece(path, box);
        // This overload refills one region across iterations, while BM_PieceRegionFresh builds a
        // new region each time, so the two differ by the allocation.
        Region::fromPath(path, region);
        benchmark::DoNotOptimize(region);
    }
}
BENCHMARK(BM_PieceRegion)->Arg(18)->Arg(43)->Arg(138)->Arg(206);

void BM_PieceRegionFresh(benchmark::State& state)
{
    const int box = static_cast<int>(state.range(0));
    Path path;
    for (auto _ : state) {
        tracePiece(path, box);
        Region region = Region::fromPath(path);
        benchmark::DoNotOptimize(region);
    }
}
BENCHMARK(BM_PieceRegionFresh)->Arg(18)->Arg(206);

void BM_CopyPieceThroughClip(benchmark::State& state)
{
    const int box = static_cast<int>(state.range(0));
    Path path;
    tracePiece(path, box);
    // The clip and the sheet are made once, outside the loop, so only the clipped copy is timed.
    const Region clip = Region::fromPath(path);
    Picture sheet(box, box, 24);
    sheet.fill(0x336699);
    Picture target(box, box, 24);
    for (auto _ : state) {
        copyBlock(target, 0, 0, box, box, sheet, 0, 0, RasterOp::Copy, &clip);
        benchmark::DoNotOptimize(target.data());
    }
}
BENCHMARK(BM_CopyPieceThroughClip)->Arg(18)->Arg(206);

}  // namespace
