#pragma once
// Working point sequences of piece outlines.
#include <array>

#include "game/engine/CurvePoint.h"

namespace tesselino {

// One side, P0..P14, in edge space or placed in cell space.
using EdgePoints = std::array<CurvePoint, 15>;

// A closed piece outline, clockwise: slot 0 is the start (0, 0), then the
// top, right, bottom and left sides with 15 points each; 20 Bézier segments.
using OutlinePoints = std::array<CurvePoint, 61>;

}  // namespace tesselino
