#pragma once
// Masks of pieces: black (0) where a pixel lies inside the outline, white
// elsewhere.
#include "platform/Picture.h"

namespace tesselino {

class GameState;

// A new b x b, 32-bit mask of piece n with its box at (0, 0).
Picture MakePieceMask(const GameState& game, int pieceNo);

// Paints the inside of piece n's outline black, its box at (x0, y0); every
// other pixel of the picture stays as it was.
void PaintPieceMask(Picture& picture, const GameState& game, int pieceNo, int x0, int y0);

}  // namespace tesselino
