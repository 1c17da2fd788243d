#pragma once
// The blocks of a saved game file, in file order, and their byte layout:
// header, optional preview and motif bitmap file images, piece records,
// field records, store list, shapes header and curve records.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/engine/CurveTable.h"
#include "game/engine/FieldPiece.h"
#include "game/engine/PieceRecord.h"
#include "game/persistence/SavedGameHeader.h"
#include "platform/Problem.h"

namespace tesselino {

struct SavedGameFile {
    SavedGameHeader Header = SavedGameHeader::blank();
    std::vector<std::uint8_t> Preview;  // a whole bitmap file image, or empty
    std::vector<std::uint8_t> Motif;    // a whole bitmap file image, or empty
    std::vector<PieceRecord> Pieces;    // piece 1, 2, ...
    std::vector<FieldPiece> Field;      // field record 1, 2, ...
    std::vector<std::int32_t> Store;    // store positions 1, 2, ...
    CurveTable Curves;
};

// The file's bytes. The counts and the two "included" flags of the header are
// taken from the blocks, so they always agree with them.
std::vector<std::uint8_t> SerializeSavedGame(const SavedGameFile& game);

// Splits a file into its blocks. Fails, naming the fault, for any version
// but 2, for a block that is missing or reaches past the end, for counts
// outside the tables' capacities and for bytes after the last block. The
// contents of the blocks are not judged here (see CheckSavedGame).
Result<SavedGameFile> ParseSavedGame(std::span<const std::uint8_t> bytes);

// The same split without copying the two pictures: Preview and Motif of
// Tables stay empty, and the spans point into bytes, which must outlive them.
// A load reads the largest block, the motif, straight from the file's bytes.
struct SavedGameBlocks {
    SavedGameFile Tables;
    std::span<const std::uint8_t> Preview;  // a whole bitmap file image, or empty
    std::span<const std::uint8_t> Motif;    // a whole bitmap file image, or empty
};
Result<SavedGameBlocks> ParseSavedGameBlocks(std::span<const std::uint8_t> bytes);

// The header alone; fails when the file is shorter than a header.
Result<SavedGameHeader> ParseSavedGameHeader(std::span<const std::uint8_t> bytes);

}  // namespace tesselino
