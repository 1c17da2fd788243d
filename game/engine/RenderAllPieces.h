#pragma once
// Cuts and shades every piece of the current puzzle into PieceSheet.
namespace tesselino {

class GameState;
class UserDialogs;

enum class ReliefMethod {
    Fast,       // the running-sum shader
    Reference,  // the relief as plainly defined, for measurements and checks
};

// Time spent in each part of the work, in milliseconds of the steady clock.
struct RenderTimes {
    double Outlines = 0;  // tracing and scan conversion
    double Relief = 0;    // cutting the motif and shading
    double Copy = 0;      // placing the shaded pieces on the sheet
};

// PieceSheet becomes a white 24-bit picture of Columns x s + 2m by
// Rows x s + 2m with every piece, cut from the motif through its outline and
// shaded, at its solved place shifted by m: the pixels MakeShadedPiece gives,
// each piece traced once. Progress "Erzeuge Teil n von N" at n / N for every
// tenth piece; an empty text at the end closes the progress display.
void RenderAllPieces(GameState& game, UserDialogs& progress, ReliefMethod relief = ReliefMethod::Fast,
                     RenderTimes* times = nullptr);

}  // namespace tesselino
