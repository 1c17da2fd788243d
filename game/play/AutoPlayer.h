#pragma once
// Plays the running game to its end through the play surface's own mouse
// entry points, as a tireless player would: single pieces on the field go
// back to the store, groups on the field are carried to their solved places,
// and every piece of the store is taken with a store click and dropped a
// few pixels off its solved place, close enough to snap. Used by the puzzle
// tool and the benchmarks; it sets the surface's views to its own needs.
#include <string>

#include "game/engine/GameState.h"
#include "game/play/PlaySurface.h"
#include "platform/Geometry.h"
#include "platform/Problem.h"

namespace tesselino {

struct AutoplayReport {
    int storeClicks = 0;
    int groupMoves = 0;
    int congratulations = 0;  // times the surface asked to congratulate
};

class AutoPlayer {
public:
    AutoPlayer(GameState& game, PlaySurface& surface) : game_(game), surface_(surface) {}

    // The box corner of the piece in the grid's top-left cell when solved:
    // the puzzle lies centred on the field.
    Point Origin() const;

    // Plays until the puzzle is complete; an error names what kept it from
    // completing.
    Result<AutoplayReport> Play();

private:
    Point SolvedPlace(int pieceNo) const;
    Point Jitter(int pieceNo) const;
    void Count(const SurfaceResponse& response);
    Result<void> MoveGroup(int record, Point boxTarget);
    Result<Point> PointOnTop(int record);
    Result<void> TakeAndDrop(int pieceNo);

    GameState& game_;
    PlaySurface& surface_;
    AutoplayReport report_;
};

}  // namespace tesselino
