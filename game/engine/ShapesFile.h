#pragma once
// The curve table on disk: a 52-byte header with the curve count, then one
// 120-byte record per curve. The same bytes close every saved game.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "game/engine/CurveTable.h"
#include "platform/Problem.h"

namespace tesselino {

inline constexpr const char* kShapesFileName = "puzzleteile.puz";

// Curve points lie far inside this in any table the game makes; beyond it an
// outline would cover millions of pixels and drawing its pieces would never end.
inline constexpr int kMaxCurveCoordinate = 100000;

struct ParsedShapes {
    CurveTable Curves;
    std::size_t BytesUsed = 0;  // header plus records
};

// Reads a header and its curve records from the front of bytes. Only the
// count is taken from the header. Fails, naming the fault, for a count below
// 0 or above 255 and for bytes that end before the announced records.
Result<ParsedShapes> ParseShapes(std::span<const std::uint8_t> bytes);

// Header and records of a table, as written to disk.
std::vector<std::uint8_t> SerializeShapes(const CurveTable& curves);

// Replaces the table with the shapes file's curves: as many as the header
// announces and whole records follow, at most 255. A file that is missing or
// broken (a header cut short, a negative count, a curve point beyond
// kMaxCurveCoordinate) installs the built-in pair instead, so a game can
// always be made; the error then says why. The table is always usable
// afterwards.
Result<void> ReadShapesFile(CurveTable& curves, const std::filesystem::path& file);

// Writes the table through a temporary file that replaces the old one only
// when complete, so a failed write leaves the previous file as it was.
Result<void> WriteShapesFile(const CurveTable& curves, const std::filesystem::path& file);

}  // namespace tesselino
