#include "game/play/LoadedGame.h"

#include "game/engine/GameState.h"
#include "game/play/FieldGroups.h"

namespace tesselino {

bool IsPuzzleComplete(GameState& game)
{
    if (!game.Running || game.PieceCount < 1 || game.FieldCount != game.PieceCount)
        return false;
    ClearMark(game, &FieldPiece::VisitMark);
    return CountConnected(game, 1) == game.PieceCount;
}

bool SettleLoadedGame(GameState& game)
{
    if (!IsPuzzleComplete(game))
        return false;
    game.Finished = true;
    game.FinalMs = game.CarriedMs;
    return true;
}

}  // namespace tesselino
