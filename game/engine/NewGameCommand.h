#pragma once
// The new game command without its windows: giving up the running game,
// the dialog's starting values and limits, and building the puzzle from the
// dialog's choice. The window layer shows the dialog and repaints.
#include <functional>
#include <optional>
#include <string>

#include "game/engine/PieceLimits.h"
#include "platform/Picture.h"
#include "platform/PictureSize.h"
#include "platform/Problem.h"

namespace tesselino {

class GameState;
class RandomGenerator;
class UserDialogs;

// The values of the new game dialog.
struct NewGameSettings {
    std::string MotifPath;
    int SegmentSize = 80;     // 10..120
    int EffectDepth = 2;      // 1..10
    int EffectIntensity = 2;  // 1..10, a hundredth of the relief's step
};

struct NewGameChoice {
    NewGameSettings Settings;
    Picture Motif;  // the picture the dialog loaded
};

inline constexpr int kMaxMotifWidth = 1600;
inline constexpr int kMaxMotifHeight = 1200;

// What the new game dialog knows of its motif.
struct MotifChoice {
    const Picture* Motif = nullptr;  // as read, shrunk to fit; none when nothing could be read
    PictureSize Original;            // the picture's own size; 0 x 0 counts as the motif's
};

// The dialog's check of its OK button. A refused choice is NotFound (no
// motif), TooLarge (beyond kMaxMotifWidth x kMaxMotifHeight) or InvalidInput
// (a piece count outside kMinPieces..kMaxPieces).
// Without shrinkLarge a motif whose own size exceeds 1600 x 1200 is too large.
Result<void> CheckNewGameChoice(const MotifChoice& motif, int segmentSize, bool shrinkLarge = true);
// The German notice the dialog shows for a refused choice (caption "Hinweis",
// information icon).
const char* NewGameChoiceNotice(const Problem& problem);

// When a game runs, asks whether to give it up for a new one; true when none
// runs or on Yes. Asking changes nothing.
bool MayGiveUpRunningGame(const GameState& game, UserDialogs& dialogs);
// Ends the running game for a new one: no pieces in the store or on the
// field, PieceSheet released, not running.
void GiveUpRunningGame(GameState& game);

// Builds the puzzle of a confirmed choice: the motif cut to whole cells,
// random edges, every piece cut and shaded into PieceSheet (progress shown),
// all pieces shuffled into the store, the clock started. The choice must
// pass CheckNewGameChoice and the game's curve table must hold a curve.
// When the pieces cannot be made (out of memory) the game is given up with
// a message (GiveUpUnmadeGame) and the result is false.
bool StartNewGame(GameState& game, const NewGameChoice& choice, RandomGenerator& random, UserDialogs& dialogs);

// A game whose pieces could not be made: no game runs (empty store and
// field, no sheet), and the player reads why.
void GiveUpUnmadeGame(GameState& game, UserDialogs& dialogs);

// The whole command for the window layer: showDialog shows the new game
// dialog with the starting values and returns the confirmed choice, or none
// when cancelled. Only a confirmed, playable choice gives up a running game,
// after the question; up to there nothing of it changes. beforeBuilding runs
// once the new game is certain, before the old game's tables change;
// remember keeps the choice for the next new game. Returns true when a new
// game was made (false also when its pieces could not be made and it was
// given up); in every case the caller repaints the field, the store strip
// and the status display. An empty curve table gets the built-in pair, as a
// new game needs a curve.
using ShowNewGameDialog = std::function<std::optional<NewGameChoice>(const NewGameSettings&)>;
using RememberNewGameChoice = std::function<void(const NewGameSettings&)>;
bool RunNewGameCommand(GameState& game, UserDialogs& dialogs, RandomGenerator& random,
                       const NewGameSettings& startValues, const ShowNewGameDialog& showDialog,
                       const RememberNewGameChoice& remember, const std::function<void()>& beforeBuilding = {});

// The motif cut to its whole cells of side s into `cut` (another picture), at
// 24 bits per pixel, in the memory `cut` already holds where it suffices.
void CutMotifToWholeCells(const Picture& motif, int segmentSize, Picture& cut);

}  // namespace tesselino
