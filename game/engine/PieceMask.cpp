/*
 * Makes piece masks by painting the region inside a piece's outline black; MakePieceMask starts
 * from a white box-sized picture and passes it to PaintPieceMask.
 */
#include "game/engine/PieceMask.h"

#include "game/engine/GameState.h"
#include "game/engine/PieceOutline.h"
#include "platform/RasterOps.h"

namespace tesselino {

Picture MakePieceMask(const GameState& game, int pieceNo)
{
    const int b = game.PieceBoxSize();
    Picture mask(b, b, 32);
    mask.fill(0xFFFFFF);
    PaintPieceMask(mask, game, pieceNo, 0, 0);
    return mask;
}

void PaintPieceMask(Picture& picture, const GameState& game, int pieceNo, int x0, int y0)
{
    // Kept per thread so that painting many masks reuses one region's storage instead of building
    // a new region each call.
    thread_local Region region;
    PieceRegion(game, pieceNo, x0, y0, region);
    fillRegion(picture, region, 0);
}

}  // namespace tesselino
