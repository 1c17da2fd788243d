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
    const long long range = static_cast<long long>(b) * game.StoreCount - width;
    scrollMax_ = range < 1 ? 0 : static_cast<int>(std::min<long long>(range, 1LL << 30));
    // Only the slots in view, with one slot of slack on the left.
    const long long first = std::max(1LL, static_cast<long long>(scroll) / b - 1);
    for (long long i = first; i <= game.StoreCount; ++i) {
        const long long x = (i - 1) * b - scroll;
        if (x < -b)
            continue;
        if (x > width)
            break;
        const int piece = game.Store[static_cast<int>(i)];
        shapes.PaintMask(game, strip, piece, static_cast<int>(x), 0, true);
        shapes.DrawFromSheet(game, strip, piece, static_cast<int>(x), 0);
    }
}

int StoreStrip::HitTest(const GameState& game, PieceShapes& shapes, int px, int py, int scroll)
{
    const int b = game.PieceBoxSize();
    const long long stripX = static_cast<long long>(px) + scroll;
    const long long i = stripX / b + 1;
    if (i < 1 || i > game.StoreCount)
        return 0;
    const int inBox = static_cast<int>(stripX - (i - 1) * b);
    return shapes.Contains(game, game.Store[static_cast<int>(i)], inBox, py) ? static_cast<int>(i) : 0;
}

}  // namespace tesselino
