#pragma once
// Brings the curves of a saved game into the program's curve table: shapes
// the table lacks are appended, and every curve of the file gets the number
// of a table curve of the same shape (same fingerprint).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/engine/CurveTable.h"
#include "game/engine/PieceRecord.h"
#include "platform/Problem.h"

namespace tesselino {

struct CurveMergePlan {
    CurveTable Table;                     // the program's table with the new shapes appended
    std::vector<std::int32_t> NewNumber;  // [i] = table number of file curve i (index 0 unused)
    bool AddsCurves = false;              // some file curve had a shape the table lacked
};

// Works on a copy: nothing changes until the caller takes the plan. A file
// curve takes the highest table number of its shape that an edge reference
// can still name (1..63). Fails when a curve that a piece uses would get no
// such number (the table is full, or its shape lies only beyond curve 63).
Result<CurveMergePlan> PlanCurveMerge(const CurveTable& table, const CurveTable& fileCurves,
                                      std::span<const PieceRecord> pieces);

// An edge reference in the file's numbering, in the table's numbering.
std::int32_t RemapEdgeReference(std::int32_t r, const std::vector<std::int32_t>& newNumber);

}  // namespace tesselino
