#pragma once
// What a game just loaded is: running, or already finished.
namespace tesselino {

class GameState;

// A loaded game whose pieces already form one group counts as finished, its
// clock frozen at the saved play time. Returns whether it is finished. The
// load command and the play surface both judge a loaded game by this.
bool SettleLoadedGame(GameState& game);

}  // namespace tesselino
