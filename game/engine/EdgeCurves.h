#pragma once
// Loading and placing the curve of one piece side.
//
// Edge reference r: 0 is a straight side, 1..63 names curve c as stored and
// 64 + c names curve c mirrored (turned half a turn and run backwards), so
// two neighbours with c and 64 + c describe the same line.
#include <cstdint>

#include "game/engine/CurveTable.h"
#include "game/engine/EdgePoints.h"

namespace tesselino {

enum class PieceSide { Top = 1, Right = 2, Bottom = 3, Left = 4 };

constexpr int kEdgeUnits = 250;
constexpr std::int32_t kMirrorFlag = 64;

// The side that r names, in edge space. A curve number the table does not
// hold gives a straight side.
EdgePoints LoadEdgePoints(const CurveTable& curves, std::int32_t r);

// Loads r, turns it to its side of the 250-unit cell (clockwise outline) and
// stores it in the side's 15 slots of the outline.
void PlaceSide(OutlinePoints& outline, const CurveTable& curves, PieceSide side, std::int32_t r);

// The whole outline of a cell from its four edge references, in cell space.
OutlinePoints PlaceOutline(const CurveTable& curves, std::int32_t top, std::int32_t right, std::int32_t bottom,
                           std::int32_t left);

// Replaces the table by the engine's own tab and blank.
void InstallBuiltInCurves(CurveTable& curves);

// XOR of the 28 coordinates of P0..P13: equal fingerprints count as the same shape.
std::uint32_t CurveFingerprint(const CurveRecord& curve);

}  // namespace tesselino
