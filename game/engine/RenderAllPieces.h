#pragma once
// Cuts and shades every piece of the current puzzle into PieceSheet.
#include "platform/Problem.h"

namespace tesselino {

class GameState;
class UserDialogs;

enum class ReliefMethod {
    Fast,       // the running-sum shader
    Reference,  // the relief as plainly defined, for measurements and checks
};

// Time spent in each part of the work, in milliseconds of the steady clock,
// summed over the threads.
struct RenderTimes {
    double Outlines = 0;  // tracing and scan conversion
    double Relief = 0;    // cutting the motif and shading
    double Copy = 0;      // placing the shaded pieces on the sheet
};

struct RenderOptions {
    ReliefMethod Relief = ReliefMethod::Fast;
    int Threads = 0;  // 0: WorkerThreadCount()
    RenderTimes* Times = nullptr;
};

// PieceSheet becomes a white 24-bit picture of Columns x s + 2m by
// Rows x s + 2m with every piece, cut from the motif through its outline and
// shaded, at its solved place shifted by m: the pixels MakeShadedPiece gives,
// each piece traced once. The pieces are made on worker threads, each with
// a strip of its own, and placed on the sheet in piece order, so the sheet
// is the same bytes for any number of threads, even where the outlines of
// odd curves overlap. Progress "Erzeuge Teil n von N" at n / N, n a multiple
// of ten: with one thread for every one, with more the first, then what the
// workers have reached every 16 ms, and the last; an empty text at the end
// closes the progress display. Running out of memory, for the sheet or in a
// worker, ends the work with a failure (the sheet is then incomplete) after
// every worker has stopped.
Result<void> RenderAllPieces(GameState& game, UserDialogs& progress, const RenderOptions& options = {});

// Every piece from this number on fails as if memory ran out, on whichever
// thread makes it; 0 ends that. For tests of the failure's way out.
void FailPiecesForTests(int fromPiece);

}  // namespace tesselino
