#pragma once
// The save, load and export commands of the main window: they show the
// dialogs and call the saved-game code of the core.
#include <optional>
#include <string>

#include "game/persistence/LoadGameFromFile.h"
#include "game/persistence/SaveGameToFile.h"

namespace tesselino {

class GameState;
class UserDialogs;
class TformSpeicherOptionen;
class TformSpielLaden;

// The comment of the last loaded game that asked to show it on loading; the
// next save offers it. Empty at start.
std::string& RememberedComment();

// The player name and comment the kept game is written with: those of the
// save options, and the remembered comment as one to show on loading.
SaveOptions KeptGameTexts(const TformSpeicherOptionen& options);
// A resumed game's texts go back into the save options; commentShown is
// the comment it asks to show, remembered as after a load.
void RestoreKeptGameTexts(TformSpeicherOptionen& options, const SaveOptions& texts, const std::string& commentShown);

// "Spielstand speichern...": file dialog, then the save options, then the
// file. Without a running game it does nothing. Returns the written path, or
// nothing when no file was written (cancelled, or refused with a message).
std::optional<std::string> SaveGameCommand(GameState& game, UserDialogs& dialogs, TformSpeicherOptionen& options);

// "Spielstand laden...": the load dialog, then, when a game runs, whether to
// give it up (caption "Spiel laden"), then the file. The loaded game
// counts as finished when its pieces form one group; a comment to show is
// shown after loading. Returns true when a game was loaded.
bool LoadGameCommand(GameState& game, UserDialogs& dialogs, TformSpielLaden& loadDialog,
                     const LoadGameHooks& hooks = {});

// Loading a saved game named without the dialog (on the command line, or
// dropped on the window): like the load command after the dialog, but asks
// first whether to give up a running game.
bool LoadGameFileCommand(GameState& game, UserDialogs& dialogs, const std::string& path,
                         const LoadGameHooks& hooks = {});

// "Fertiges Puzzle exportieren...": the finished picture as a bitmap file.
std::optional<std::string> ExportGameCommand(const GameState& game, UserDialogs& dialogs);

}  // namespace tesselino
