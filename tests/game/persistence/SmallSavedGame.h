#pragma once
// A tiny valid saved game built in code: 2 x 2 pieces of 10 pixels, the
// built-in curve pair, pieces 1 and 2 joined on the field, 4 and 3 in the store.
#include "game/engine/EdgeCurves.h"
#include "game/persistence/SavedGameFile.h"
#include "platform/BitmapFile.h"

namespace tesselino::testing {

inline Picture SmallMotif()
{
    Picture motif(20, 20, 24);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            motif.setPixel(x, y, static_cast<std::uint32_t>(x * 12 + (y * 12 << 8) + (0x40 << 16)));
    return motif;
}

inline SavedGameFile SmallSavedGame(bool withPictures = true)
{
    SavedGameFile game;
    SavedGameHeader& h = game.Header;
    WriteShortString(h.PlayerName, sizeof h.PlayerName, "Anna");
    WriteShortString(h.MotifPath, sizeof h.MotifPath, "/nowhere/motif.bmp");
    h.MotifWidth = 20;
    h.MotifHeight = 20;
    h.SegmentSize = 10;
    h.EffectDepth = 2;
    h.EffectIntensityPercent = 3;
    h.ElapsedMs = 65000;

    // Shared sides: 1|2 curve 1, 1/3 curve 2, 2/4 curve 1, 3|4 curve 2.
    game.Pieces = {
        {0, 1, 2, 0, 0, 0, 0},
        {0, 0, 65, 65, 0, 1, 0},
        {66, 2, 0, 0, 0, 0, 1},
        {1, 0, 0, 66, 0, 1, 1},
    };
    FieldPiece a, b;
    a.PieceNo = 1, a.X = 100, a.Y = 100, a.LinkRight = 2, a.Stamp = 1;
    b.PieceNo = 2, b.X = 110, b.Y = 100, b.LinkLeft = 1, b.Stamp = 2;
    game.Field = {a, b};
    game.Store = {4, 3};
    InstallBuiltInCurves(game.Curves);
    if (withPictures) {
        Picture preview(100, 100, 32);
        preview.fill(0xFFFFFF);
        game.Preview = WriteBitmap(preview, 32);
        game.Motif = WriteBitmap(SmallMotif(), 24);
    }
    return game;
}

}  // namespace tesselino::testing
