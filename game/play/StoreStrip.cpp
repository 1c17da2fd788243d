#include "game/play/StoreStrip.h"

#include <algorithm>

#include "game/play/TileBitmap.h"
#include "platform/Colour.h"
#include "platform/RasterOps.h"

namespace tesselino {

void StoreStrip::DrawStoreTile(GameState& game, std::uint32_t gridColour1, std::uint32_t gridColour2)
{
    Picture& tile = game.StoreTile;
    if (tile.width() != GameState::StoreTileSize || tile.height() != GameState::StoreTileSize)
        tile = Picture(GameState::StoreTileSize, GameState::StoreTileSize, 24);
    tile.fill(RgbFromColorRef(gridColour1));
    const std::uint32_t second = RgbFromColorRef(gridColour2);
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            if ((i + j) % 2 == 0)
                fillRect(tile, Rect::fromSize(10 * j, 10 * i, 10, 10), second);
}

bool StoreStrip::IsEdgePiece(const GameState& game, int pieceNo)
{
    if (pieceNo < 1 || pieceNo > game.PieceCount)
        return false;
    const PieceRecord& p = game.Pieces[pieceNo];
    return p.EdgeTop == 0 || p.EdgeRight == 0 || p.EdgeBottom == 0 || p.EdgeLeft == 0;
}

int StoreStrip::ShownCount(const GameState& game) const
{
    if (!edgesOnly_)
        return game.StoreCount;
    int shown = 0;
    for (int i = 1; i <= game.StoreCount; ++i)
        shown += IsEdgePiece(game, game.Store[i]);
    return shown;
}

void StoreStrip::ShownPositions(const GameState& game, long long first, long long last, std::vector<int>& out) const
{
    out.clear();
    first = std::max(first, 1LL);
    if (!edgesOnly_) {
        for (long long i = first; i <= std::min<long long>(last, game.StoreCount); ++i)
            out.push_back(static_cast<int>(i));
        return;
    }
    long long slot = 0;
    for (int i = 1; i <= game.StoreCount && slot < last; ++i) {
        if (!IsEdgePiece(game, game.Store[i]))
            continue;
        if (++slot >= first)
            out.push_back(i);
    }
}

void StoreStrip::Redraw(GameState& game, PieceShapes& shapes, int width, int height, int scroll)
{
    Picture& strip = game.StoreStripPicture;
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (strip.width() != width || strip.height() != height || strip.bitsPerPixel() != 32)
        strip = Picture(width, height, 32);
    const int b = game.PieceBoxSize();
    TileBitmap(strip, game.StoreTile, ((scroll % b) + b) % b);
    if (!game.Running)
        return;
    const long long range = static_cast<long long>(b) * ShownCount(game) - width;
    scrollMax_ = range < 1 ? 0 : static_cast<int>(std::min<long long>(range, 1LL << 30));
    // Only the slots in view, with one slot of slack on the left.
    const long long first = std::max(1LL, static_cast<long long>(scroll) / b - 1);
    const long long last = first + width / b + 3;
    ShownPositions(game, first, last, positions_);
    for (std::size_t n = 0; n < positions_.size(); ++n) {
        const long long x = (first + static_cast<long long>(n) - 1) * b - scroll;
        if (x < -b)
            continue;
        if (x > width)
            break;
        const int piece = game.Store[positions_[n]];
        shapes.PaintMask(game, strip, piece, static_cast<int>(x), 0, true);
        shapes.DrawFromSheet(game, strip, piece, static_cast<int>(x), 0);
    }
}

int StoreStrip::HitTest(const GameState& game, PieceShapes& shapes, int px, int py, int scroll) const
{
    const int b = game.PieceBoxSize();
    const long long stripX = static_cast<long long>(px) + scroll;
    const long long slot = stripX / b + 1;
    if (stripX < 0 || slot < 1)
        return 0;
    std::vector<int> position;
    ShownPositions(game, slot, slot, position);
    if (position.empty())
        return 0;
    const int inBox = static_cast<int>(stripX - (slot - 1) * b);
    return shapes.Contains(game, game.Store[position.front()], inBox, py) ? position.front() : 0;
}

}  // namespace tesselino
