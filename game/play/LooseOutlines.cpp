#include "game/play/LooseOutlines.h"

#include <algorithm>
#include <tuple>

#include "game/play/InnerBand.h"
#include "platform/RasterOps.h"

namespace tesselino {

int LooseOutlines::WidthFor(Zoom zoom, int segmentSize)
{
    const int perViewPixel = std::max(1, zoom.Den / std::max(1, zoom.Num));
    return std::clamp(2 * perViewPixel, 2, std::max(2, segmentSize / 4));
}

bool LooseOutlines::setWidth(int width)
{
    width = std::max(1, width);
    if (width == width_)
        return false;
    width_ = width;
    entries_.clear();
    return true;
}

void LooseOutlines::Draw(const GameState& game, PieceShapes& shapes, Picture& target, int pieceNo, int x, int y,
                         const Region* clip)
{
    if (pieceNo < 1 || pieceNo > game.PieceCount)
        return;
    // Far beyond the field nothing shows, and region coordinates stay small.
    constexpr int kFar = 1 << 20;
    if (x < -kFar || x > kFar || y < -kFar || y > kFar)
        return;
    if (entries_.size() <= static_cast<std::size_t>(pieceNo))
        entries_.resize(static_cast<std::size_t>(game.PieceCount) + 1);
    Entry& e = entries_[static_cast<std::size_t>(pieceNo)];
    if (!e.made) {
        runs_.clear();
        // The part of the shape inside the box: the pixels the piece is drawn
        // with (a shape reaching beyond its box is drawn cut there, too).
        std::ignore = shapes.AppendBoxRuns(game, pieceNo, 0, 0, runs_);
        const Region shape = Region::fromRects(runs_);
        e.outer = InnerBand(shape, width_ / 2);
        e.inner = Region::subtracted(InnerBand(shape, width_), e.outer);
        e.made = true;
    }
    Region placed = e.outer;
    placed.offset(x, y);
    fillRegion(target, placed, kOuterColour, clip);
    placed = e.inner;
    placed.offset(x, y);
    fillRegion(target, placed, kInnerColour, clip);
}

}  // namespace tesselino
