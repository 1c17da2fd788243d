#pragma once
// When a puzzle counts as done, and what that means for a game just loaded.
namespace tesselino {

class GameState;

// A game runs and all its pieces lie on the field in one group.
bool IsPuzzleComplete(GameState& game);

// A loaded game whose pieces already form one group counts as finished, its
// clock frozen at the saved play time. Returns whether it is finished. The
// load command and the play surface both judge a loaded game by this.
bool SettleLoadedGame(GameState& game);

}  // namespace tesselino
