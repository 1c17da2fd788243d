#pragma once
// The fit test of a dropped record against the field: the true grid
// neighbour on a free side lying within the tolerance of its exact place.
#include "game/engine/GameState.h"
#include "game/play/Connection.h"

namespace tesselino {

// Whether record i fits record a in direction d (the side of a): true grid
// neighbour on that side, both sides free, and within tolerance pixels of
// the exact place on each axis.
bool FitsOnSide(const GameState& game, int a, int i, Direction d, int tolerance);

// The reference fit test: examines every field record in record order and,
// within one record, the sides top, bottom, left, right; the last fit found
// wins. Linear in FieldCount; ConnectionIndex gives the same answer faster.
Connection FindConnectionScan(const GameState& game, int a, int tolerance);

}  // namespace tesselino
