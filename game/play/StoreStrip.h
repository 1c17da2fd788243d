#pragma once
// The store strip: the checkerboard tile, the row of waiting pieces drawn
// into StoreStripPicture, and the shape test of a click on it.
#include <cstdint>
#include <vector>

#include "game/engine/GameState.h"
#include "game/play/PieceShapes.h"

namespace tesselino {

class StoreStrip {
public:
    static constexpr std::uint32_t kDefaultGridColour1 = 12632256;  // Windows colour values
    static constexpr std::uint32_t kDefaultGridColour2 = 8421504;

    // DrawStoreTile: 80 x 80, grid colour 1 with 10-pixel squares of grid
    // colour 2 where square row + square column is even. Colours are Windows
    // colour values (red in the lowest byte).
    static void DrawStoreTile(GameState& game, std::uint32_t gridColour1, std::uint32_t gridColour2);

    // With edgesOnly the strip shows only the pieces with at least one
    // straight side, in store order; slot i then holds the i-th of them.
    void SetEdgesOnly(bool on) { edgesOnly_ = on; }
    bool edgesOnly() const { return edgesOnly_; }
    static bool IsEdgePiece(const GameState& game, int pieceNo);

    // RedrawStore: sizes StoreStripPicture (32 bits per pixel) to the strip
    // and draws the checkerboard, following the scroll position, and while a
    // game runs the pieces of the slots in view.
    void Redraw(GameState& game, PieceShapes& shapes, int width, int height, int scroll);

    // 0 .. b x shown pieces - strip width, set by every repaint while a game runs.
    int scrollMax() const { return scrollMax_; }
    // The number of store pieces the strip shows.
    int ShownCount(const GameState& game) const;

    // The store position whose piece lies under strip point (px, py), or 0.
    int HitTest(const GameState& game, PieceShapes& shapes, int px, int py, int scroll) const;

private:
    // Store positions of the shown slots first .. last (1-based), clipped
    // to the shown pieces; all of them without the filter.
    void ShownPositions(const GameState& game, long long first, long long last, std::vector<int>& out) const;

    bool edgesOnly_ = false;
    int scrollMax_ = 0;
    std::vector<int> positions_;
};

}  // namespace tesselino
