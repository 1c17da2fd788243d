/*
 * Each drawing builds the piece's outline Region with PieceRegion and uses it as a clip. The
 * shading functions copy the motif box through it, make a mask that is white outside and 0 inside,
 * and pass both to ApplyRelief. DrawPieceFromSheet clips the target and copies from PieceSheet
 * instead.
 */
#include "game/engine/PieceDrawing.h"

#include "game/engine/GameState.h"
#include "game/engine/PieceOutline.h"
#include "game/engine/ReliefShader.h"
#include "platform/RasterOps.h"

namespace tesselino {

namespace {

// The box of a piece in the motif: the cell with the margin around it.
Point MotifBoxCorner(const GameState& game, int pieceNo)
{
    const PieceRecord& p = game.Pieces[pieceNo];
    const int s = game.SegmentSize;
    const int m = game.PieceMargin();
    // With size 50 and a margin of 18, the piece at column 2, row 1 has its box corner at (82,
    // 32).
    return {p.Column * s - m, p.Row * s - m};
}

}  // namespace

Picture MakeShadedPiece(const GameState& game, int pieceNo)
{
    const int b = game.PieceBoxSize();
    if (!game.Pieces.holds(pieceNo) || b <= 0)
        return Picture(b, b, 32);
    // The region and mask are thread_local and reused across calls on one thread; the mask is
    // reallocated only when the box size changes, and it is refilled on every call.
    thread_local Region region;
    PieceRegion(game, pieceNo, 0, 0, region);

    // Motif pixels only inside the outline; the rest of the new picture stays black.
    Picture cut(b, b, 32);
    const Point corner = MotifBoxCorner(game, pieceNo);
    copyBlock(cut, 0, 0, b, b, game.MotifPicture, corner.x, corner.y, RasterOp::Copy, &region);

    thread_local Picture mask;
    if (mask.width() != b || mask.height() != b)
        mask = Picture(b, b, 32);
    mask.fill(0xFFFFFF);
    fillRegion(mask, region, 0);
    return ApplyRelief(cut, mask, game.EffectDepth, game.EffectIntensity);
}

void DrawShadedPieceCentred(Picture& picture, const GameState& game, int pieceNo)
{
    const int b = game.PieceBoxSize();
    if (!game.Pieces.holds(pieceNo) || picture.empty() || b <= 0)
        return;
    // For a 120-wide picture and a box of 86, the box starts at x = 17.
    const int x0 = (picture.width() - b) / 2;
    const int y0 = (picture.height() - b) / 2;
    const Region region = PieceRegion(game, pieceNo, x0, y0);

    // The cut and the mask span the whole picture, so the region placed at (x0, y0) lines up with
    // both of them and with the shaded result.
    Picture cut(picture.width(), picture.height(), 24);
    const Point corner = MotifBoxCorner(game, pieceNo);
    copyBlock(cut, x0, y0, b, b, game.MotifPicture, corner.x, corner.y, RasterOp::Copy, &region);

    Picture mask(picture.width(), picture.height(), 32);
    mask.fill(0xFFFFFF);
    fillRegion(mask, region, 0);

    const Picture shaded = ApplyRelief(cut, mask, game.EffectDepth, game.EffectIntensity);
    copyBlock(picture, x0, y0, b, b, shaded, x0, y0, RasterOp::Copy, &region);
}

void DrawPieceFromSheet(Canvas& target, const GameState& game, int pieceNo, int x, int y, ClipMode mode)
{
    if (!game.Pieces.holds(pieceNo))
        return;
    thread_local Region region;
    PieceRegion(game, pieceNo, x, y, region);
    target.setClip(region, mode);
    const PieceRecord& p = game.Pieces[pieceNo];
    const int b = game.PieceBoxSize();
    // The sheet is read from the cell corner, Column and Row times the size, with no margin
    // subtracted.
    target.copyBlock(x, y, b, b, game.PieceSheet, p.Column * game.SegmentSize, p.Row * game.SegmentSize);
}

}  // namespace tesselino
