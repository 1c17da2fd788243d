/*
 * Marks a loaded game finished when it is already complete, freezing its final time at the carried
 * play time.
 */
#include "game/play/LoadedGame.h"

#include "game/engine/GameState.h"
#include "game/play/IsPuzzleComplete.h"

namespace tesselino {

bool SettleLoadedGame(GameState& game)
{
    if (!IsPuzzleComplete(game))
        return false;
    game.Finished = true;
    game.FinalMs = game.CarriedMs;
    return true;
}

}  // namespace tesselino
