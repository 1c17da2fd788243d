#pragma once
// The largest game the program makes, 160 x 120 pieces of side 10 from a
// 1600 x 1200 motif, with half of its pieces laid on the field: the game the
// keeping benchmarks copy, write and start with.
#include <cstdint>
#include <string>
#include <tuple>

#include "game/engine/BuildPieceRecords.h"
#include "game/engine/EdgeCurves.h"
#include "game/engine/GameState.h"
#include "game/engine/NewGameCommand.h"
#include "game/engine/RandomGenerator.h"
#include "game/engine/ShuffleIntoStore.h"
#include "platform/BitmapFile.h"

namespace tesselino::testkit {

// The motif is written to motifPath; the caller checks the game runs.
inline void StartHalfLaidGame(GameState& game, const std::string& motifPath)
{
    Picture motif(1600, 1200, 24);
    for (int y = 0; y < 1200; ++y)
        for (int x = 0; x < 1600; ++x)
            motif.setPixel(x, y, static_cast<std::uint32_t>((x & 0xFF) << 16 | (y & 0xFF) << 8 | ((x ^ y) & 0xFF)));
    game.MotifPath = motifPath;
    if (!WriteBitmapFile(game.MotifPath, motif))
        return;
    InstallBuiltInCurves(game.Curves);
    game.SegmentSize = 10;
    game.EffectDepth = 10;
    CutMotifToWholeCells(motif, 10, game.MotifPicture);
    RandomGenerator random(1);
    std::ignore = BuildPieceRecords(game, random);  // a fixed grid of the built-in curves always fits
    ShuffleIntoStore(game, random);
    while (game.FieldCount < game.PieceCount / 2) {
        const int piece = game.TakeFromStore(1);
        const GridCell cell = game.CellOf(piece);
        game.AddFieldRecord(piece, 100 + cell.Column * 11, 100 + cell.Row * 11);
    }
    game.Running = true;
}

}  // namespace tesselino::testkit
