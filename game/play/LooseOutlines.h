#pragma once
// "Lose Teile hervorheben": a thin two-tone rim on the pieces of the field
// that belong to no group, dark outside and light inside, so it shows on
// any motif. The rim lies on the piece's own pixels, inside its outline, so
// it follows the curved edges and whatever is drawn on top covers it. Each
// piece's rim is made once from its shape and kept until the game or the
// width changes.
#include <cstdint>
#include <vector>

#include "game/engine/GameState.h"
#include "game/play/PieceShapes.h"
#include "game/play/Zoom.h"
#include "platform/Picture.h"
#include "platform/Region.h"

namespace tesselino {

class LooseOutlines {
public:
    static constexpr std::uint32_t kOuterColour = 0x181818;
    static constexpr std::uint32_t kInnerColour = 0xFFE860;

    bool on() const { return on_; }
    void setOn(bool on) { on_ = on; }

    // Field pixels of the whole rim: two at 100 % and closer, more when the
    // view is zoomed out (so it stays about two view pixels wide), never
    // more than a quarter of a cell.
    static int WidthFor(Zoom zoom, int segmentSize);
    int width() const { return width_; }
    // True when the width changed (the rims drawn so far are the old ones).
    bool setWidth(int width);

    // The pieces' shapes changed: a new or loaded game.
    void Forget() { entries_.clear(); }

    // Draws piece pieceNo's rim with its box at (x, y), inside clip when given.
    void Draw(const GameState& game, PieceShapes& shapes, Picture& target, int pieceNo, int x, int y,
              const Region* clip = nullptr);

private:
    struct Entry {
        bool made = false;
        Region outer;
        Region inner;
    };

    bool on_ = false;
    int width_ = 2;
    std::vector<Entry> entries_;  // by piece number
    std::vector<Rect> runs_;
};

}  // namespace tesselino
