#pragma once
// A small running game made by the new game command's steps, with a few
// pieces on the field (two of them joined), for save and load tests.
#include <cstdint>
#include <string>

#include "game/engine/CurveTable.h"
#include "game/engine/EdgeCurves.h"
#include "game/engine/GameState.h"
#include "game/engine/NewGameCommand.h"
#include "game/engine/RandomGenerator.h"
#include "platform/BitmapFile.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace tesselino::testing {

// A settable clock for GameState.
struct TestClock {
    std::uint32_t now = 1000;
    GameState::TickSource source()
    {
        return [this] { return now; };
    }
};

inline Picture StripedMotif(int width, int height)
{
    Picture motif(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            motif.setPixel(x, y, static_cast<std::uint32_t>(((x * 7) & 0xFF) << 16 | ((y * 5) & 0xFF) << 8 | 0x80));
    return motif;
}

// Writes the motif to motifPath and starts a game of it with s = 15, d = 2,
// intensity 3; then lays store pieces 1 and 2 on the field, joined, and a
// third piece alone.
// An empty curve table gets the built-in pair first.
inline void StartSmallGame(GameState& game, const std::string& motifPath, int width = 120, int height = 90,
                           std::uint64_t seed = 5)
{
    const Picture motif = StripedMotif(width, height);
    ASSERT_TRUE(WriteBitmapFile(motifPath, motif, 24));
    if (game.Curves.CurveCount() == 0)
        InstallBuiltInCurves(game.Curves);
    NewGameChoice choice;
    choice.Settings = {motifPath, 15, 2, 3};
    choice.Motif = motif;
    RandomGenerator random(seed);
    ScriptedDialogs quiet;
    StartNewGame(game, choice, random, quiet);

    // Pieces 1 and 2 are right neighbours.
    for (int piece : {1, 2, 9}) {
        for (int pos = 1; pos <= game.StoreCount; ++pos)
            if (game.Store[pos] == piece) {
                game.TakeFromStore(pos);
                break;
            }
        game.AddFieldRecord(piece, 100 + 40 * piece, 200);
    }
    game.Field[1].LinkRight = 2;
    game.Field[2].LinkLeft = 1;
    game.Field[2].X = game.Field[1].X + 15;
}

}  // namespace tesselino::testing
