#pragma once
// When a puzzle counts as done.
namespace tesselino {

class GameState;

// A game runs and all its pieces lie on the field in one group.
bool IsPuzzleComplete(GameState& game);

}  // namespace tesselino
