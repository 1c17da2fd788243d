#pragma once
// Export of the finished picture: PieceSheet as a 24-bit bitmap file, or as
// PNG or JPEG when the name ends so.
#include <optional>
#include <string>

#include "platform/Problem.h"

namespace tesselino {

class GameState;
class Picture;
class UserDialogs;

enum class ExportFormat { Bitmap, Png, Jpeg };

// ".png" is PNG, ".jpg", ".jpeg", ".jpe" and ".jfif" JPEG (any case); every
// other name a bitmap.
ExportFormat ExportFormatOf(const std::string& path);

// High enough, and with every colour sample, that the relief's fine shading
// and the pieces' coloured edges survive.
inline constexpr int kExportJpegQuality = 92;

// Writes the sheet unchanged in the format its name asks for, replacing the
// target in one step.
Result<void> ExportPieceSheet(const Picture& sheet, const std::string& path);

// The export command: refuses without a finished game, asks for the file
// (starting in initialFolder) and writes it; a failed write is reported.
// Changes nothing in the game. Returns the written path, or nothing when no
// file was written.
std::optional<std::string> ExportFinishedPuzzle(const GameState& game, UserDialogs& dialogs,
                                                const std::string& initialFolder);

}  // namespace tesselino
