/*
 * Exports a finished game's piece sheet as a picture file. ExportFinishedPuzzle checks the game's
 * state and asks for a path through UserDialogs. ExportPieceSheet then chooses the encoder from
 * the name's extension through ExportFormatOf and writes the file.
 */
#include "game/persistence/ExportFinishedPuzzle.h"

#include "game/engine/GameState.h"
#include "game/engine/UserDialogs.h"
#include "game/persistence/PersistenceTexts.h"
#include "game/persistence/SaveGameToFile.h"
#include "platform/BitmapFile.h"
#include "platform/EncodePng.h"
#include "platform/FileBytes.h"
#include "platform/JpegFile.h"

#include <cctype>

namespace tesselino {

ExportFormat ExportFormatOf(const std::string& path)
{
    // Searching for a dot or a slash together keeps a dot in a folder name from counting as an
    // extension. "/a.b/pic" finds '/' and so gives a bitmap.
    const std::size_t dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.')
        return ExportFormat::Bitmap;
    std::string ext = path.substr(dot + 1);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "png")
        return ExportFormat::Png;
    if (ext == "jpg" || ext == "jpeg" || ext == "jpe" || ext == "jfif")
        return ExportFormat::Jpeg;
    return ExportFormat::Bitmap;
}

Result<void> ExportPieceSheet(const Picture& sheet, const std::string& path)
{
    // An empty sheet fails before any file is touched.
    if (sheet.empty())
        return Fail(std::string("there is no finished picture to export"));
    switch (ExportFormatOf(path)) {
    case ExportFormat::Png: {
        const auto bytes = TRY(EncodePng(sheet));
        return WriteFileAtomically(path, bytes);
    }
    case ExportFormat::Jpeg: return WriteJpegFile(path, sheet, kExportJpegQuality, true);
    case ExportFormat::Bitmap: break;
    }
    // Names with no known extension also end here, written at 24 bits per pixel.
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
    // The problem's details are dropped: the player is told only that the file could not be
    // created, and no path is returned.
    if (!ExportPieceSheet(game.PieceSheet, *path)) {
        dialogs.error(kErrorCaption, CannotCreateFileMessage(*path));
        return std::nullopt;
    }
    return path;
}

}  // namespace tesselino
