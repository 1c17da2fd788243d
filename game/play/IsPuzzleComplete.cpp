/*
 * Decides completion by requiring every piece on the field and counting the records linked to
 * record 1.
 */
#include "game/play/IsPuzzleComplete.h"

#include "game/engine/GameState.h"
#include "game/play/FieldGroups.h"

namespace tesselino {

bool IsPuzzleComplete(GameState& game)
{
    // With FieldCount equal to PieceCount, one connected count of PieceCount takes in every
    // record.
    if (!game.Running || game.PieceCount < 1 || game.FieldCount != game.PieceCount)
        return false;
    ClearMark(game, &FieldPiece::VisitMark);
    return CountConnected(game, 1) == game.PieceCount;
}

}  // namespace tesselino
