#pragma once
// The texts of the four status bar panels: 0 store count, 1 field count,
// 2 the finished note, 3 the clock.
#include <array>
#include <optional>
#include <string>

#include "game/engine/GameState.h"

namespace tesselino {

class StatusPanels {
public:
    // UpdateStatusCounts: panels 0 to 2 from the game; panel 2 shows the
    // share laid until the game is finished. With shownInStore set, the
    // strip shows only that many of the store's pieces. largestGroup:
    // pieces in the largest group of the field.
    void UpdateCounts(const GameState& game, int largestGroup, std::optional<int> shownInStore = std::nullopt);
    // "63 % gelegt": the largest group's share of all pieces, rounded down so
    // that only a finished puzzle says 100 %. A lone piece is not laid yet,
    // unless it is the whole puzzle. Empty while no game runs.
    static std::string ShareLaidText(const GameState& game, int largestGroup);

    // Panels 0 to 2 emptied, as after the abort command.
    void ClearCounts();
    // The clock tick: panel 3.
    void Tick(const GameState& game);

    const std::string& operator[](int panel) const { return texts_.at(static_cast<std::size_t>(panel)); }

private:
    std::array<std::string, 4> texts_;
};

}  // namespace tesselino
