#include "game/persistence/ExportFinishedPuzzle.h"

#include "game/engine/GameState.h"
#include "game/engine/UserDialogs.h"
#include "game/persistence/PersistenceTexts.h"
#include "game/persistence/SaveGameToFile.h"
#include "platform/BitmapFile.h"

namespace tesselino {

Result<void> ExportPieceSheet(const Picture& sheet, const std::string& path)
{
    if (sheet.empty())
        return Fail(std::string("there is no finished picture to export"));
    return WriteBitmapFile(path, sheet, 24);
}

std::optional<std::string> ExportFinishedPuzzle(const GameState& game, UserDialogs& dialogs,
                                                const std::string& initialFolder)
{
    if (!game.Running) {
        dialogs.inform(kHintCaption, kExportNoGameNotice);
        return std::nullopt;
    }
    if (!game.Finished) {
        dialogs.inform(kHintCaption, kExportNotFinishedNotice);
        return std::nullopt;
    }
    FileDialogRequest request;
    request.title = kExportDialogTitle;
    request.filter = kExportDialogFilter;
    request.defaultExtension = "bmp";
    request.initialFolder = initialFolder;
    const std::optional<std::string> path = dialogs.chooseFileToSave(request);
    if (!path)
        return std::nullopt;
    if (!ExportPieceSheet(game.PieceSheet, *path)) {
        dialogs.error(kErrorCaption, CannotCreateFileMessage(*path));
        return std::nullopt;
    }
    return path;
}

}  // namespace tesselino
