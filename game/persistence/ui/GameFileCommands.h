#pragma once
// The save, load and export commands of the main window: they show the
// dialogs and call the saved-game code of the core.
#include <functional>
#include <string>

namespace tesselino {

class GameState;
class UserDialogs;
class TformSpeicherOptionen;
class TformSpielLaden;

// The comment of the last loaded game that asked to show it on loading; the
// next save offers it. Empty at start.
std::string& RememberedComment();


// "Spielstand speichern...": file dialog, then the save options, then the
// file. Without a running game it does nothing. Returns the written path.
std::string SaveGameCommand(GameState& game, UserDialogs& dialogs, TformSpeicherOptionen& options);

// What the main window does around a load: end any carry just before the
// tables change (a refused file changes nothing, the carry goes on), repaint field, strip and status once the loaded game is ready, and
// show that no game runs when the player gave up the search for the motif.
struct LoadGameHooks {
    std::function<void()> beforeReplace;
    std::function<void()> gameReplaced;
    std::function<void()> gameEnded;
};

// "Spielstand laden...": the load dialog, then the file. The loaded game
// counts as finished when its pieces form one group; a comment to show is
// shown after loading. Returns true when a game was loaded.
bool LoadGameCommand(GameState& game, UserDialogs& dialogs, TformSpielLaden& loadDialog,
                     const LoadGameHooks& hooks = {});

// Loading a saved game named without the dialog (on the command line, or
// dropped on the window): like the load command after the dialog, but asks
// first whether to give up a running game.
bool LoadGameFileCommand(GameState& game, UserDialogs& dialogs, const std::string& path,
                         const LoadGameHooks& hooks = {});

// Whether the file is a saved game (by its name ".ppl" or by its first
// bytes) rather than a picture.
bool IsSavedGameFile(const std::string& path);

// "Fertiges Puzzle exportieren...": the finished picture as a bitmap file.
std::string ExportGameCommand(const GameState& game, UserDialogs& dialogs);

}  // namespace tesselino
