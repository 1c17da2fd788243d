#pragma once
// A puzzle with the engine's own curves and random edges, and a piece sheet
// of seeded noise: real shapes for comparing drawing paths pixel by pixel.
#include <memory>
#include <random>

#include "game/engine/BuildPieceRecords.h"
#include "game/engine/EdgeCurves.h"
#include "game/engine/GameState.h"
#include "game/engine/RandomGenerator.h"

namespace tesselino::testing {

inline void FillNoise(Picture& picture, unsigned seed)
{
    std::mt19937 rng(seed);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, rng() & 0xFFFFFF);
}

inline std::unique_ptr<GameState> MakeRealPuzzle(int columns, int rows, int segmentSize, unsigned seed)
{
    auto game = std::make_unique<GameState>([] { return 0u; });
    InstallBuiltInCurves(game->Curves);
    game->SegmentSize = segmentSize;
    game->MotifPicture = Picture(columns * segmentSize, rows * segmentSize, 24);
    RandomGenerator random(seed);
    BuildPieceRecords(*game, random);
    const int m = game->PieceMargin();
    game->PieceSheet = Picture(columns * segmentSize + 2 * m, rows * segmentSize + 2 * m, 24);
    FillNoise(game->PieceSheet, seed);
    return game;
}

}  // namespace tesselino::testing
