#include "game/play/StoreStrip.h"

#include <algorithm>

#include "game/play/MaskBlend.h"
#include "game/play/TileBitmap.h"
#include "platform/Colour.h"
#include "platform/RasterOps.h"

namespace tesselino {

void StoreStrip::DrawStoreTile(GameState& game, std::uint32_t gridColour1, std::uint32_t gridColour2)
{
    Picture& tile = game.StoreTile;
    if (tile.width() != GameState::kStoreTileSize || tile.height() != GameState::kStoreTileSize)
        tile = Picture(GameState::kStoreTileSize, GameState::kStoreTileSize, 24);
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

bool StoreStrip::EdgesDone(const GameState& game) const
{
    return edgesOnly_ && game.Running && game.StoreCount > 0 && ShownCount(game) == 0;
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

template <class Draw>
void StoreStrip::ForEachPieceInView(const GameState& game, int scroll, int span, Draw&& draw)
{
    const long long b = game.PieceBoxSize();
    // Only the columns in view, with one column of slack on the left.
    const long long firstColumn = std::max(0LL, scroll / b - 1);
    const long long lastColumn = firstColumn + span / b + 3;
    ShownPositions(game, firstColumn * rows_ + 1, (lastColumn + 1) * rows_, positions_);
    for (std::size_t n = 0; n < positions_.size(); ++n) {
        const long long slot = firstColumn * rows_ + static_cast<long long>(n);
        const long long x = slot / rows_ * b - scroll;
        if (x < -b)
            continue;
        if (x > span)
            break;
        draw(game.Store[positions_[n]], static_cast<int>(x), static_cast<int>(slot % rows_ * b));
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
    const int offset = b > 0 ? ((scroll % b) + b) % b : 0;
    TileBitmap(strip, game.StoreTile, zoom_.ToViewFloor(offset));
    if (!game.Running || b <= 0)
        return;
    const long long columns = (ShownCount(game) + rows_ - 1) / rows_;
    const long long range = static_cast<long long>(b) * columns - Span(width);
    scrollMax_ = range < 1 ? 0 : static_cast<int>(std::min<long long>(range, 1LL << 30));
    if (!zoom_.Identity()) {
        RedrawZoomed(game, shapes, scroll);
        return;
    }
    ForEachPieceInView(game, scroll, width, [&](int piece, int x, int y) {
        if (y > height)
            return;
        shapes.PaintMask(game, strip, piece, x, y, true);
        shapes.DrawFromSheet(game, strip, piece, x, y);
    });
}

void StoreStrip::RedrawZoomed(GameState& game, PieceShapes& shapes, int scroll)
{
    // The pieces at store pixels, then scaled as the field view scales the
    // field, and laid over the checkerboard (which keeps its own size).
    Picture& strip = game.StoreStripPicture;
    const int span = Span(strip.width()) + 2;
    const int high = Span(strip.height()) + 2;
    for (Picture* p : {&image_, &mask_})
        if (p->width() != span || p->height() != high || p->bitsPerPixel() != 32)
            p->reshape(span, high, 32);
    image_.fill(0);
    mask_.fill(0xFFFFFF);
    ForEachPieceInView(game, scroll, span, [&](int piece, int x, int y) {
        if (y > high)
            return;
        shapes.PaintMask(game, mask_, piece, x, y);
        shapes.DrawFromSheet(game, image_, piece, x, y);
    });
    for (Picture* p : {&scaledImage_, &scaledMask_})
        if (p->width() != strip.width() || p->height() != strip.height() || p->bitsPerPixel() != 32)
            p->reshape(strip.width(), strip.height(), 32);
    const Rect all{0, 0, strip.width(), strip.height()};
    scaler_.Paint(image_, zoom_, {0, 0}, scaledImage_, all);
    scaler_.Paint(mask_, zoom_, {0, 0}, scaledMask_, all);
    BlendThroughMask(strip, scaledImage_, scaledMask_);
}

int StoreStrip::HitTest(const GameState& game, PieceShapes& shapes, int px, int py, int scroll) const
{
    const long long b = game.PieceBoxSize();
    const long long stripX = static_cast<long long>(zoom_.ToField(px)) + scroll;
    const long long stripY = zoom_.ToField(py);
    if (b <= 0 || stripX < 0 || stripY < 0 || stripY >= rows_ * b)
        return 0;
    const long long column = stripX / b, row = stripY / b;
    const long long slot = column * rows_ + row + 1;
    std::vector<int> position;
    ShownPositions(game, slot, slot, position);
    if (position.empty())
        return 0;
    const int inX = static_cast<int>(stripX - column * b), inY = static_cast<int>(stripY - row * b);
    return shapes.Contains(game, game.Store[position.front()], inX, inY) ? position.front() : 0;
}

}  // namespace tesselino
