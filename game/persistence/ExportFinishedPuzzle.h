#pragma once
// Export of the finished picture: PieceSheet as a 24-bit bitmap file.
#include <optional>
#include <string>

#include "platform/Problem.h"

namespace tesselino {

class GameState;
class Picture;
class UserDialogs;

// Writes the sheet unchanged as a 24-bit bitmap, replacing the target in one step.
Result<void> ExportPieceSheet(const Picture& sheet, const std::string& path);

// The export command: refuses without a finished game, asks for the file
// (starting in initialFolder) and writes it; a failed write is reported.
// Changes nothing in the game. Returns the written path, or nothing when no
// file was written.
std::optional<std::string> ExportFinishedPuzzle(const GameState& game, UserDialogs& dialogs,
                                                const std::string& initialFolder);

}  // namespace tesselino
