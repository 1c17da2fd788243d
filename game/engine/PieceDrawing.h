#pragma once
// Cutting pieces out of the motif, shading them, and drawing them from the
// piece sheet, always through the piece's outline.
#include "platform/Canvas.h"
#include "platform/Picture.h"

namespace tesselino {

class GameState;

// A new b x b, 32-bit picture: the motif pixels of piece n shaded with the
// game's relief depth and intensity, black outside the outline.
Picture MakeShadedPiece(const GameState& game, int pieceNo);

// Draws piece n, cut from the motif and shaded, into the middle of picture;
// pixels outside the outline stay as they were.
void DrawShadedPieceCentred(Picture& picture, const GameState& game, int pieceNo);

// Clips the target to piece n's outline with its box at (x, y), replacing or
// narrowing the current clip, and copies the piece's box from the piece
// sheet there. The clip stays set afterwards.
void DrawPieceFromSheet(Canvas& target, const GameState& game, int pieceNo, int x, int y, ClipMode mode);

}  // namespace tesselino
