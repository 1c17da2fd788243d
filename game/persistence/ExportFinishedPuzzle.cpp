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
    if (auto written = WriteBitmapFile(path, sheet, 24); !written)
        return Fail(written.error());
    return {};
}

std::string ExportFinishedPuzzle(const GameState& game, UserDialogs& dialogs, const std::string& initialFolder)
{
    if (!game.Running) {
        dialogs.inform(kHintCaption, kExportNoGameNotice);
        return {};
    }
    if (!game.Finished) {
        dialogs.inform(kHintCaption, kExportNotFinishedNotice);
        return {};
    }
    FileDialogRequest request;
    request.title = kExportDialogTitle;
    request.filter = kExportDialogFilter;
    request.defaultExtension = "bmp";
    request.initialFolder = initialFolder;
    const std::optional<std::string> path = dialogs.chooseFileToSave(request);
    if (!path)
        return {};
    if (!ExportPieceSheet(game.PieceSheet, *path)) {
        dialogs.error(kErrorCaption, CannotCreateFileMessage(*path));
        return {};
    }
    return *path;
}

}  // namespace tesselino
