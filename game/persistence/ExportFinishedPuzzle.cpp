#include "game/persistence/ExportFinishedPuzzle.h"

#include "game/engine/GameState.h"
#include "game/engine/UserDialogs.h"
#include "game/persistence/SaveGameToFile.h"
#include "platform/BitmapFile.h"

namespace tesselino {

std::expected<void, std::string> ExportPieceSheet(const Picture& sheet, const std::string& path)
{
    if (sheet.empty())
        return std::unexpected(std::string("there is no finished picture to export"));
    return WriteBitmapFile(path, sheet, 24);
}

std::string ExportFinishedPuzzle(const GameState& game, UserDialogs& dialogs, const std::string& initialFolder)
{
    if (!game.Running) {
        dialogs.inform("Hinweis", "Es läuft kein Spiel.\nSie können nur fertige Puzzlebilder als Bitmap exportieren!");
        return {};
    }
    if (!game.Finished) {
        dialogs.inform("Hinweis",
                       "Das Spiel ist nicht beendet.\nSie können nur fertige Puzzlebilder als Bitmap exportieren!");
        return {};
    }
    FileDialogRequest request;
    request.title = "Fertiges Puzzle exportieren";
    request.filter = "Bitmap-Datei (*.bmp)|*.bmp";
    request.defaultExtension = "bmp";
    request.initialFolder = initialFolder;
    const std::optional<std::string> path = dialogs.chooseFileToSave(request);
    if (!path)
        return {};
    if (!ExportPieceSheet(game.PieceSheet, *path)) {
        dialogs.error("Fehler", CannotCreateFileMessage(*path));
        return {};
    }
    return *path;
}

}  // namespace tesselino
