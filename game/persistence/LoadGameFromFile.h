#pragma once
// Loading a saved game into the running program, and the two reads the load
// dialog makes of a file it lists.
#include <functional>
#include <optional>
#include <string>

#include "game/persistence/PersistenceTexts.h"
#include "game/persistence/SavedGameHeader.h"
#include "platform/Picture.h"
#include "platform/Problem.h"

namespace tesselino {

class GameState;
class UserDialogs;

enum class LoadOutcome {
    Loaded,     // the file's game replaced the running one
    Refused,    // the file could not be used; the running game goes on untouched
    GameEnded,  // the player gave up the search for the motif, or its pieces could not be made; no game runs now
};

struct LoadGameResult {
    LoadOutcome Outcome = LoadOutcome::Refused;
    std::string Reason;  // why the file was refused, for tools and logs
    // The file's comment when it asks to show it after loading.
    std::optional<std::string> CommentToShow;
    // The file's header once its blocks could be read: its texts and motif.
    std::optional<SavedGameHeader> Header;
};

// Reads and judges the whole file before anything of the running game
// changes; a file that fails gets the incompatibility message. Without an
// embedded motif the motif is looked for on disk, asking the player. New
// curve shapes are added to the game's curve table. On success the game
// state holds the loaded game with PieceSheet rendered (progress shown),
// Running set and the clock started from the saved play time; repainting
// the play surface and the completion test are left to the caller.
// beforeChange runs once the game state is about to change (the file was
// accepted, or the search for the motif given up); a refused file leaves
// the running game, with whatever the player holds, as it was.
LoadGameResult LoadGameFromFile(GameState& game, UserDialogs& dialogs, const std::string& path,
                                const std::function<void()>& beforeChange = {});

// The kept game at start, read once: as LoadGameFromFile, but a file that is
// no sound saved game (unreadable, damaged blocks, an embedded motif that is
// unreadable or does not fit the pieces) is refused without a message, as
// the caller moves it aside and tells the player so.
LoadGameResult ResumeGameFromFile(GameState& game, UserDialogs& dialogs, const std::string& path,
                                  const std::function<void()>& beforeChange = {});

// What the main window does around a load: end any carry just before the
// tables change (a refused file changes nothing, the carry goes on), repaint
// field, strip and status once the loaded game is ready, and show that no
// game runs when the player gave up the search for the motif.
struct LoadGameHooks {
    std::function<void()> beforeReplace;
    std::function<void(const std::string& path)> gameReplaced;
    std::function<void()> gameEnded;
};

// Whether the file is a saved game (by its name ".ppl" or by its first
// bytes) rather than a picture.
bool IsSavedGameFile(const std::string& path);

// The header of a saved game file.
Result<SavedGameHeader> ReadSavedGameHeader(const std::string& path);

// The preview picture of a saved game file; empty when it has none or it
// cannot be read.
Picture ReadSavedGamePreview(const std::string& path);

}  // namespace tesselino
