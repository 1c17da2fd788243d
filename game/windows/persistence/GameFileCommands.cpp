/*
 * Implements the main window's file commands over the engine's dialog seam. Saving asks for a
 * path, then for the save options, then writes the file. Loading asks whether to give up a running
 * game, then loads and settles the game and reports through hooks. Exporting prepares a folder
 * only for a finished game. One process-wide remembered comment links these: each load sets it,
 * the save offers it, and the kept-game texts carry it.
 */
#include "game/windows/persistence/GameFileCommands.h"

#include "game/engine/EngineTexts.h"
#include "game/engine/GameState.h"
#include "game/engine/UserDialogs.h"
#include "game/persistence/ExportFinishedPuzzle.h"
#include "game/persistence/FileFolders.h"
#include "game/persistence/LoadGameFromFile.h"
#include "game/persistence/SaveGameToFile.h"
#include "game/play/LoadedGame.h"
#include "game/windows/persistence/UnitSpeicherOptionen.h"
#include "game/windows/persistence/UnitSpielLaden.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace tesselino {

std::string& RememberedComment()
{
    static std::string comment;
    return comment;
}

SaveOptions KeptGameTexts(const TformSpeicherOptionen& options)
{
    // The remembered comment replaces any comment in the options and is marked both as included
    // and as shown on loading.
    SaveOptions texts = options.options();
    // A comment to show after loading comes back as one at the next start.
    if (!RememberedComment().empty()) {
        texts.Comment = RememberedComment();
        texts.CommentIncluded = texts.ShowCommentOnLoad = true;
    }
    return texts;
}

void RestoreKeptGameTexts(TformSpeicherOptionen& options, const SaveOptions& texts, const std::string& commentShown)
{
    // An empty commentShown clears the remembered comment.
    RememberedComment() = commentShown;
    options.restoreTexts(texts);
}

std::optional<std::string> SaveGameCommand(GameState& game, UserDialogs& dialogs, TformSpeicherOptionen& options)
{
    if (!game.Running)
        return std::nullopt;
    FileDialogRequest request;
    request.title = "Spiel speichern unter...";
    request.filter = "Puzzlespiel (*.ppl)|*.ppl";
    request.defaultExtension = "ppl";
    request.initialFolder = SaveFolder(FileKind::Games);
    const std::optional<std::string> path = dialogs.chooseFileToSave(request);
    if (!path)
        return std::nullopt;
    if (!RememberedComment().empty())
        options.offerComment(QString::fromStdString(RememberedComment()));
    // The argument tells the options dialog whether the motif path does not fit a saved game;
    // cancelling that dialog writes nothing.
    if (!options.Execute(!MotifPathFitsSavedGame(game.MotifPath)))
        return std::nullopt;
    if (auto saved = SaveGameToFile(game, options.options(), *path); !saved) {
        dialogs.error(kErrorCaption, CannotCreateFileMessage(*path));
        return std::nullopt;
    }
    // The folder and the last game are remembered only after a successful write.
    RememberFolderOf(FileKind::Games, *path);
    RememberLastGame(*path);
    return path;
}

namespace {

bool LoadChosenGame(GameState& game, UserDialogs& dialogs, const std::string& path, const LoadGameHooks& hooks)
{
    // The carry ends inside the load, once the file is known to be good.
    const LoadGameResult result = LoadGameFromFile(game, dialogs, path, hooks.beforeReplace);
    // A game-ended outcome still counts as failure but lets the owner react through its hook; any
    // other failing outcome just returns false.
    if (result.Outcome != LoadOutcome::Loaded) {
        if (result.Outcome == LoadOutcome::GameEnded && hooks.gameEnded)
            hooks.gameEnded();
        return false;
    }
    // A comment belongs to the game it came with; a later game without one
    // must not bring back the old one.
    RememberedComment() = result.CommentToShow.value_or(std::string());
    // Settling comes before the hook and the comment box, so both see the loaded game in its final
    // state.
    SettleLoadedGame(game);
    RememberLastGame(path);
    if (hooks.gameReplaced)
        hooks.gameReplaced(path);
    if (!RememberedComment().empty())
        dialogs.inform("Kommentar des Spielers", RememberedComment());
    // The play clock restarts from now for the loaded game.
    game.StartTick = game.CurrentTick();
    return true;
}

}  // namespace

bool LoadGameCommand(GameState& game, UserDialogs& dialogs, TformSpielLaden& loadDialog, const LoadGameHooks& hooks)
{
    if (!loadDialog.Execute())
        return false;
    return LoadGameFileCommand(game, dialogs, loadDialog.SelectedGamePath(), hooks);
}

bool LoadGameFileCommand(GameState& game, UserDialogs& dialogs, const std::string& path, const LoadGameHooks& hooks)
{
    // The question defaults to No, and a refusal loads nothing.
    if (game.Running &&
        !dialogs.ask(kLoadGameCaption, kGiveUpRunningGameQuestion, MessageIcon::Question, DialogAnswer::No))
        return false;
    return LoadChosenGame(game, dialogs, path, hooks);
}

std::optional<std::string> ExportGameCommand(const GameState& game, UserDialogs& dialogs)
{
    // The folder is made only when the dialog will show it.
    const std::string folder = game.Running && game.Finished ? SaveFolder(FileKind::Exports) : std::string();
    std::optional<std::string> path = ExportFinishedPuzzle(game, dialogs, folder);
    if (path)
        RememberFolderOf(FileKind::Exports, *path);
    return path;
}

}  // namespace tesselino
