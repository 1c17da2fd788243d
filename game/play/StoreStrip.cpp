/*
 * Draws the store strip and tests clicks on it. Redraw takes one of two paths: at 1:1 it tiles the
 * checkerboard and draws the pieces straight at device pixels; zoomed, RenderZoomed draws them at
 * store pixels and scales them onto the tile. Scroll reuses a zoomed picture left by the last
 * render (drawn_, drawnScroll_), shifting it and rendering only the incoming band. ShownPositions
 * maps slots to store positions under the edge filter, and drawing and HitTest both go through it,
 * so they agree on which piece fills which slot.
 */
#include "game/play/StoreStrip.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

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
    // Eight by eight squares of 10 pixels cover the tile. Squares (0,0) and (1,1) take colour 2,
    // while (0,1) keeps colour 1.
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
    // A side value of 0 counts as straight.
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
    // A first slot of 0 or less, as a scroll at the strip's start asks for, is clipped to slot 1.
    first = std::max(first, 1LL);
    if (!edgesOnly_) {
        for (long long i = first; i <= std::min<long long>(last, game.StoreCount); ++i)
            out.push_back(static_cast<int>(i));
        return;
    }
    long long slot = 0;
    // With the filter, slots count only edge pieces, and out receives store positions, not piece
    // numbers. Example: if the edge pieces sit at store positions 2, 5 and 7, slots 2 .. 3 give 5
    // and 7. The loop stops once slot last is reached.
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
    // Example: b = 60, scroll 130 and span 200 give firstColumn 1 and lastColumn 1 + 3 + 3 = 7, so
    // slots rows + 1 .. 8 x rows are asked for.
    const long long lastColumn = firstColumn + span / b + 3;
    ShownPositions(game, firstColumn * rows_ + 1, (lastColumn + 1) * rows_, positions_);
    for (std::size_t n = 0; n < positions_.size(); ++n) {
        // ShownPositions returns consecutive slots from the first one asked for, so the n-th entry
        // lies in slot firstColumn x rows + n (0-based), in column slot / rows and row slot %
        // rows.
        const long long slot = firstColumn * rows_ + static_cast<long long>(n);
        const long long x = slot / rows_ * b - scroll;
        if (x < -b)
            continue;
        // Later slots lie further right, so the first box past the span ends the loop.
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
    // Rounded up so that a partial device pixel at the right or bottom edge is still covered.
    const int deviceWidth = scale_.ToViewCeil(width), deviceHeight = scale_.ToViewCeil(height);
    if (strip.width() != deviceWidth || strip.height() != deviceHeight || strip.bitsPerPixel() != 32)
        strip = Picture(deviceWidth, deviceHeight, 32);
    drawn_ = false;
    const int b = game.PieceBoxSize();
    // drawn_ marks that the picture holds a zoomed render at drawnScroll_, which Scroll needs
    // before it may shift it instead of redrawing.
    if (!DrawZoom().Identity() && game.Running && b > 0) {
        UpdateScrollMax(game, width);
        drawnScroll_ = DrawnScroll(scroll);
        RenderZoomed(game, shapes, strip, drawnScroll_);
        drawn_ = true;
        return;
    }
    // Store pixels are device pixels here.
    const int offset = b > 0 ? ((scroll % b) + b) % b : 0;
    TileBitmap(strip, DeviceTile(game), offset);
    if (!game.Running || b <= 0)
        return;
    UpdateScrollMax(game, width);
    ForEachPieceInView(game, scroll, deviceWidth, [&](int piece, int x, int y) {
        if (y > deviceHeight)
            return;
        shapes.PaintMask(game, strip, piece, x, y, true);
        shapes.DrawFromSheet(game, strip, piece, x, y);
    });
}

const Picture& StoreStrip::DeviceTile(const GameState& game)
{
    const Picture& tile = game.StoreTile;
    if (scale_.Identity())
        return tile;
    // Plain squares: each device pixel takes the tile pixel under it.
    const int side = scale_.ToViewCeil(tile.width()), high = scale_.ToViewCeil(tile.height());
    // Reshaped only when the size changes, but the pixels are rewritten on every call.
    if (tile_.width() != side || tile_.height() != high || tile_.bitsPerPixel() != tile.bitsPerPixel())
        tile_.reshape(side, high, tile.bitsPerPixel());
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < side; ++x)
            tile_.setPixel(x, y, tile.pixel(scale_.ToField(x), scale_.ToField(y)));
    return tile_;
}

void StoreStrip::UpdateScrollMax(const GameState& game, int width)
{
    const long long columns = (ShownCount(game) + rows_ - 1) / rows_;
    // Example: 25 shown pieces in 2 rows make 13 columns; with b = 60 that is 780 store pixels
    // minus the span. A strip wider than its content gets 0, and the cap keeps the value in an
    // int.
    const long long range = static_cast<long long>(game.PieceBoxSize()) * columns - Span(width);
    scrollMax_ = range < 1 ? 0 : static_cast<int>(std::min<long long>(range, 1LL << 30));
}

int StoreStrip::DrawnScroll(int scroll) const
{
    const Zoom draw = DrawZoom();
    if (draw.Identity())
        return scroll;
    // Rounds down to a multiple of Den, negative scrolls included. Example: Den 3 turns 7 into 6
    // and -4 into -6.
    return scroll - ((scroll % draw.Den) + draw.Den) % draw.Den;
}

void StoreStrip::Scroll(GameState& game, PieceShapes& shapes, int width, int height, int scroll)
{
    Picture& strip = game.StoreStripPicture;
    const Zoom draw = DrawZoom();
    const int to = DrawnScroll(scroll);
    const int deviceWidth = scale_.ToViewCeil(width), deviceHeight = scale_.ToViewCeil(height);
    // Scroll cannot shift a picture that was never drawn zoomed, one drawn at 1:1, or one of
    // another size; all of these go to a full Redraw.
    if (!drawn_ || draw.Identity() || strip.width() != deviceWidth || strip.height() != deviceHeight) {
        Redraw(game, shapes, width, height, scroll);
        return;
    }
    // Both positions are whole device pixels: the picture moves, and only
    // the band that comes into view is drawn, with the pixels a whole
    // repaint gives.
    const int move = draw.ToViewFloor(to - drawnScroll_);
    if (move == 0)
        return;
    // When the shift plus one store pixel's width reaches the whole width, little or nothing would
    // be kept, so the whole strip is drawn anew.
    if (std::abs(move) + draw.Num >= deviceWidth) {
        Redraw(game, shapes, width, height, scroll);
        return;
    }
    const int kept = deviceWidth - std::abs(move);
    // memmove, because source and destination overlap within the row. Four bytes per pixel of the
    // 32-bit picture. A positive move shifts the content left.
    for (int y = 0; y < deviceHeight; ++y) {
        std::uint8_t* row = strip.row(y);
        if (move > 0)
            std::memmove(row, row + move * 4, static_cast<std::size_t>(kept) * 4);
        else
            std::memmove(row - move * 4, row, static_cast<std::size_t>(kept) * 4);
    }
    // The band starts on a device pixel that begins on a store pixel.
    const int left = move > 0 ? kept / draw.Num * draw.Num : 0;
    const int right = move > 0 ? deviceWidth : (-move + draw.Num - 1) / draw.Num * draw.Num;
    if (band_.width() != right - left || band_.height() != deviceHeight || band_.bitsPerPixel() != 32)
        band_.reshape(right - left, deviceHeight, 32);
    // The store pixel under the band's left device pixel.
    RenderZoomed(game, shapes, band_, to + left / draw.Num * draw.Den);
    for (int y = 0; y < deviceHeight; ++y)
        std::memcpy(strip.row(y) + left * 4, band_.row(y), static_cast<std::size_t>(right - left) * 4);
    drawnScroll_ = to;
}

void StoreStrip::RenderZoomed(GameState& game, PieceShapes& shapes, Picture& out, int storeLeft)
{
    // The pieces at store pixels, then scaled as the field view scales the
    // field, and laid over the checkerboard (which keeps its own size and
    // moves with the pieces). One store pixel more on the left: enlarged
    // smoothly, a device pixel blends its left neighbour in.
    const Zoom draw = DrawZoom();
    const int span = draw.ToField(out.width()) + 3;
    const int high = draw.ToField(out.height()) + 2;
    // 24 bits as the sheet has them: the pieces' runs are plain copies.
    for (Picture* p : {&image_, &mask_})
        if (p->width() != span || p->height() != high || p->bitsPerPixel() != 24)
            p->reshape(span, high, 24);
    // Cleared on each render: black behind the pieces in image_, white in mask_ wherever no piece
    // covers.
    image_.fill(0);
    mask_.fill(0xFFFFFF);
    ForEachPieceInView(game, storeLeft - 1, span, [&](int piece, int x, int y) {
        if (y > high)
            return;
        shapes.PaintMask(game, mask_, piece, x, y);
        shapes.DrawFromSheet(game, image_, piece, x, y);
    });
    for (Picture* p : {&scaledImage_, &scaledMask_})
        if (p->width() != out.width() || p->height() != out.height() || p->bitsPerPixel() != 32)
            p->reshape(out.width(), out.height(), 32);
    const Rect all{0, 0, out.width(), out.height()};
    scaler_.Paint(image_, draw, {1, 0}, scaledImage_, all);
    scaler_.Paint(mask_, draw, {1, 0}, scaledMask_, all);
    const Picture& tilePicture = DeviceTile(game);
    const int tile = std::max(1, tilePicture.width());
    // The tile offset follows storeLeft in device pixels, so the checkerboard moves with the
    // pieces and a band lines up with the shifted picture.
    TileBitmap(out, tilePicture, (draw.ToViewFloor(storeLeft) % tile + tile) % tile);
    BlendThroughMask(out, scaledImage_, scaledMask_);
}

int StoreStrip::HitTest(const GameState& game, PieceShapes& shapes, int px, int py, int scroll) const
{
    const long long b = game.PieceBoxSize();
    // The store pixel the drawn strip shows under the point.
    const long long stripX = static_cast<long long>(zoom_.ToField(px)) + DrawnScroll(scroll);
    const long long stripY = zoom_.ToField(py);
    if (b <= 0 || stripX < 0 || stripY < 0 || stripY >= rows_ * b)
        return 0;
    const long long column = stripX / b, row = stripY / b;
    // Slots are numbered column by column from 1. Example: with 2 rows, column 3 and row 1 give
    // slot 8.
    const long long slot = column * rows_ + row + 1;
    std::vector<int> position;
    ShownPositions(game, slot, slot, position);
    if (position.empty())
        return 0;
    const int inX = static_cast<int>(stripX - column * b), inY = static_cast<int>(stripY - row * b);
    // The piece's shape is tested at the point's offset inside its box, so a click in a box's
    // empty corner gives 0. A hit returns the store position, not the piece number.
    return shapes.Contains(game, game.Store[position.front()], inX, inY) ? position.front() : 0;
}

}  // namespace tesselino
