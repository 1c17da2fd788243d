#pragma once
// The outline of a piece: its four sides placed around the 250-unit cell,
// scaled to the cell side s and shifted so that the piece box has its top
// left corner at (x0, y0). The cell lies at (x0 + m, y0 + m) in that box.
#include <cstdint>

#include "game/engine/CurveTable.h"
#include "game/engine/EdgePoints.h"
#include "platform/Path.h"
#include "platform/Region.h"

namespace tesselino {

class GameState;

// The 61 outline points in pixels: each coordinate v becomes v / (250 / s),
// rounded half to even, plus m + x0 (or m + y0).
std::array<Point, 61> ScaleOutline(const OutlinePoints& outline, int segmentSize, int x0, int y0);

// Adds the closed outline (one start point and 20 cubic segments, clockwise)
// to path; the caller clears the path before and uses it afterwards.
void TraceOutline(Path& path, const CurveTable& curves, int segmentSize, std::int32_t top, std::int32_t right,
                  std::int32_t bottom, std::int32_t left, int x0, int y0);
void TraceOutline(Path& path, const GameState& game, std::int32_t top, std::int32_t right, std::int32_t bottom,
                  std::int32_t left, int x0, int y0);

// The pixels inside piece n's outline with its box at (x0, y0), in out
// (whose storage is reused). Masks, clips and hit tests all come from it.
void PieceRegion(const GameState& game, int pieceNo, int x0, int y0, Region& out);
Region PieceRegion(const GameState& game, int pieceNo, int x0, int y0);

}  // namespace tesselino
