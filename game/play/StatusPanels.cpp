/*
 * Fills the four status panel texts from the game's counts. UpdateCounts writes panels 0 to 2,
 * using ShareLaidText for panel 2 until the game is finished. ClearCounts empties those three, and
 * Tick rewrites panel 3 with the clock.
 */
#include "game/play/StatusPanels.h"

#include "game/engine/FormatPlayTime.h"
#include "game/play/SurfaceTexts.h"

#include <algorithm>

namespace tesselino {

std::string StatusPanels::ShareLaidText(const GameState& game, int largestGroup)
{
    if (!game.Running || game.PieceCount < 1)
        return "";
    const long long n = game.PieceCount;
    // A group counts only with two or more pieces, capped at n; a lone piece counts only when it
    // is the whole puzzle. Example: n = 40 and largestGroup 25 give 2500 / 40 = 62 %.
    long long laid = largestGroup >= 2 || largestGroup == n ? std::min<long long>(largestGroup, n) : 0;
    if (game.Finished)
        laid = n;
    return std::to_string(laid * 100 / n) + kShareLaidSuffix;
}

void StatusPanels::UpdateCounts(const GameState& game, int largestGroup, std::optional<int> shownInStore)
{
    texts_[0] =
        shownInStore
            ? std::to_string(*shownInStore) + kStoreShownOf + std::to_string(game.StoreCount) + kStoreShownSuffix
            : std::to_string(game.StoreCount) + (game.StoreCount == 1 ? kStoreCountOneSuffix : kStoreCountSuffix);
    texts_[1] = std::to_string(game.FieldCount) + (game.FieldCount == 1 ? kFieldCountOneSuffix : kFieldCountSuffix);
    texts_[2] = game.Finished ? kFinishedText : ShareLaidText(game, largestGroup);
}

void StatusPanels::ClearCounts()
{
    texts_[0].clear();
    texts_[1].clear();
    texts_[2].clear();
}

void StatusPanels::Tick(const GameState& game)
{
    texts_[3] = game.Running ? kClockPrefix + FormatPlayTime(game.PlayTimeMs()) : "";
}

}  // namespace tesselino
