#pragma once
// Puzzles built in code for tests and benchmarks, from records alone to real
// engine shapes with a piece sheet.
#include <memory>
#include <random>
#include <tuple>

#include "game/engine/BuildPieceRecords.h"
#include "game/engine/EdgeCurves.h"
#include "game/engine/GameState.h"
#include "game/engine/RandomGenerator.h"

namespace tesselino::testing {

// A game state with a grid of piece records (no edges) and nothing drawn:
// enough for the link and join logic.
inline std::unique_ptr<GameState> MakeGridGame(
    int columns, int rows, int segmentSize, GameState::TickSource ticks = [] { return 0u; })
{
    auto game = std::make_unique<GameState>(std::move(ticks));
    game->SegmentSize = segmentSize;
    game->MotifPicture = Picture(columns * segmentSize, rows * segmentSize, 24);
    game->PieceCount = columns * rows;
    for (int p = 1; p <= game->PieceCount; ++p) {
        game->Pieces[p] = {};
        game->Pieces[p].Column = (p - 1) % columns;
        game->Pieces[p].Row = (p - 1) / columns;
    }
    game->Running = true;
    return game;
}

// Piece number of grid cell (column, row).
inline int PieceAt(const GameState& game, int column, int row)
{
    return row * game.Columns() + column + 1;
}

// A game of columns x rows cells of side s whose motif pixels all differ,
// with random edge references over the table's curves (curve c on one side,
// 64 + c on the neighbour, either way round).
inline std::unique_ptr<GameState> MakePuzzle(int columns, int rows, int s, const CurveTable& curves, unsigned seed)
{
    auto game = std::make_unique<GameState>();
    game->SegmentSize = s;
    game->Curves = curves;
    game->MotifPicture = Picture(columns * s, rows * s, 24);
    for (int y = 0; y < rows * s; ++y)
        for (int x = 0; x < columns * s; ++x)
            game->MotifPicture.setPixel(x, y, (x * 40503u + y * 9973u + 12345u) & 0xFFFFFF);
    game->PieceCount = columns * rows;
    std::mt19937 random(seed);
    const int count = curves.NameableCount();
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const int n = row * columns + column + 1;
            PieceRecord& p = game->Pieces[n];
            p.Column = column;
            p.Row = row;
            if (row == 0)
                p.EdgeTop = 0;
            if (column == 0)
                p.EdgeLeft = 0;
            p.EdgeRight = p.EdgeBottom = 0;
            if (count > 0 && column + 1 < columns) {
                const int c = 1 + random() % count;
                const bool flip = random() % 2;
                p.EdgeRight = flip ? kMirrorFlag + c : c;
                game->Pieces[n + 1].EdgeLeft = flip ? c : kMirrorFlag + c;
            }
            if (count > 0 && row + 1 < rows) {
                const int c = 1 + random() % count;
                const bool flip = random() % 2;
                p.EdgeBottom = flip ? kMirrorFlag + c : c;
                game->Pieces[n + columns].EdgeTop = flip ? c : kMirrorFlag + c;
            }
        }
    return game;
}

inline void FillNoise(Picture& picture, unsigned seed)
{
    std::mt19937 rng(seed);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, rng() & 0xFFFFFF);
}

// A puzzle with the engine's own curves and edges (BuildPieceRecords) and a
// piece sheet of seeded noise: real shapes for comparing drawing paths pixel
// by pixel, and for measuring them.
inline std::unique_ptr<GameState> MakeRealPuzzle(int columns, int rows, int segmentSize, unsigned seed)
{
    auto game = std::make_unique<GameState>([] { return 0u; });
    InstallBuiltInCurves(game->Curves);
    game->SegmentSize = segmentSize;
    game->MotifPicture = Picture(columns * segmentSize, rows * segmentSize, 24);
    RandomGenerator random(seed);
    std::ignore = BuildPieceRecords(*game, random);  // a fixed grid of the built-in curves always fits
    const int m = game->PieceMargin();
    game->PieceSheet = Picture(columns * segmentSize + 2 * m, rows * segmentSize + 2 * m, 24);
    FillNoise(game->PieceSheet, seed);
    return game;
}

inline CurveTable BuiltInCurves()
{
    CurveTable curves;
    InstallBuiltInCurves(curves);
    return curves;
}

}  // namespace tesselino::testing
