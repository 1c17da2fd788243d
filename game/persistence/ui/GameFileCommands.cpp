/*
 * Implements the main window's save, load and export commands. The commands share one process-wide
 * comment string: a load replaces it and a later save offers it in the options dialog. Loading
 * hands the file to LoadGameFromFile and calls the caller's hooks by outcome. It then marks the
 * game finished when all its pieces form one connected group, and restarts the play clock.
 */
#include "game/persistence/ui/GameFileCommands.h"

#include "game/engine/GameState.h"
#include "game/engine/UserDialogs.h"
#include "game/persistence/ExportFinishedPuzzle.h"
#include "game/persistence/LoadGameFromFile.h"
#include "game/persistence/SaveGameToFile.h"
#include "game/persistence/ui/UnitSpeicherOptionen.h"
#include "game/persistence/ui/UnitSpielLaden.h"
#include "game/play/FieldGroups.h"
#include "platform/ProgramFolder.h"

namespace tesselino {

std::string& RememberedComment()
{
    // A function-local static: one string for the whole process, created on first call, and the
    // same object is returned by reference each time.
    static std::string comment;
    return comment;
}

std::string SaveGameCommand(GameState& game, UserDialogs& dialogs, TformSpeicherOptionen& options)
{
    if (!game.Running)
        return {};
    FileDialogRequest request;
    request.title = "Spiel speichern unter...";
    request.filter = "Puzzlespiel (*.ppl)|*.ppl";
    request.defaultExtension = "ppl";
    request.initialFolder = ProgramFolder();
    const std::optional<std::string> path = dialogs.chooseFileToSave(request);
    if (!path)
        return {};
    // The comment is offered before the options dialog runs, so the player sees it prefilled and
    // may keep or change it.
    if (!RememberedComment().empty())
        options.offerComment(QString::fromStdString(RememberedComment()));
    if (!options.Execute())
        return {};
    // On failure the error shown is only the cannot-create message for the path. The result's own
    // error text is not displayed, and the empty return tells the caller nothing was saved.
    if (auto saved = SaveGameToFile(game, options.options(), *path); !saved) {
        dialogs.error("Fehler", CannotCreateFileMessage(*path));
        return {};
    }
    return *path;
}

namespace {

bool AllPiecesInOneGroup(GameState& game)
{
    // Any piece still in the store, or an empty game, rules out completion before any walk.
    if (game.PieceCount < 1 || game.FieldCount != game.PieceCount)
        return false;
    // The visit marks are reset before the walk from record 1. The puzzle counts as one group only
    // when that walk reaches every piece.
    ClearMark(game, &FieldPiece::VisitMark);
    return CountConnected(game, 1) == game.PieceCount;
}

}  // namespace

bool LoadGameCommand(GameState& game, UserDialogs& dialogs, TformSpielLaden& loadDialog, const LoadGameHooks& hooks)
{
    if (!loadDialog.Execute())
        return false;
    const LoadGameResult result =
        LoadGameFromFile(game, dialogs, loadDialog.SelectedGamePath(), hooks.beforeReplace);
    if (result.Outcome != LoadOutcome::Loaded) {
        if (result.Outcome == LoadOutcome::GameEnded && hooks.gameEnded)
            hooks.gameEnded();
        return false;
    }
    // A comment belongs to the game it came with; a later game without one
    // must not bring back the old one.
    RememberedComment() = result.CommentToShow.value_or(std::string());
    if (AllPiecesInOneGroup(game)) {
        game.Finished = true;
        // The finished time is the time carried in from the file, since no play has happened since
        // loading.
        game.FinalMs = game.CarriedMs;
    }
    if (hooks.gameReplaced)
        hooks.gameReplaced();
    if (!RememberedComment().empty())
        dialogs.inform("Kommentar des Spielers", RememberedComment());
    // The clock restarts only after the repaint hook and the comment dialog have returned.
    game.StartTick = game.CurrentTick();
    return true;
}

std::string ExportGameCommand(const GameState& game, UserDialogs& dialogs)
{
    return ExportFinishedPuzzle(game, dialogs, ProgramFolder());
}

}  // namespace tesselino
