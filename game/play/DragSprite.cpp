#include "game/play/DragSprite.h"

#include <algorithm>
#include <vector>

#include "game/play/FieldGroups.h"
#include "platform/Colour.h"
#include "platform/RasterOps.h"

namespace tesselino {

void DragSprite::Build(GameState& game, PieceShapes& shapes, int carried, int gx, int gy)
{
    struct Member {
        int record, column, row;
    };
    std::vector<Member> members;
    minColumn_ = maxColumn_ = minRow_ = maxRow_ = 0;
    WalkGroupWithOffsets(game, carried, [&](int k, int c, int r) {
        members.push_back({k, c, r});
        minColumn_ = std::min(minColumn_, c);
        maxColumn_ = std::max(maxColumn_, c);
        minRow_ = std::min(minRow_, r);
        maxRow_ = std::max(maxRow_, r);
    });
    const int s = game.SegmentSize;
    const int b = game.PieceBoxSize();
    width_ = b + s * (maxColumn_ - minColumn_);
    height_ = b + s * (maxRow_ - minRow_);
    // Fresh pictures of that size; the old memory serves when the size is the same.
    const auto renew = [this](Picture& picture, std::uint32_t colour) {
        if (picture.width() == width_ && picture.height() == height_ && picture.bitsPerPixel() == 24) {
            picture.fill(colour);
            return;
        }
        picture = Picture(width_, height_, 24);  // black
        if (colour != kBlack)
            picture.fill(colour);
    };
    renew(game.DragImage, kBlack);
    renew(game.DragMask, kWhite);
    // Every member at its place relative to the carried piece, which lies
    // (-minColumn, -minRow) cells from the pictures' corner.
    for (const Member& m : members)
        shapes.PaintMask(game, game.DragMask, game.Field[m.record].PieceNo, (m.column - minColumn_) * s,
                         (m.row - minRow_) * s);
    for (const Member& m : members)
        shapes.DrawFromSheet(game, game.DragImage, game.Field[m.record].PieceNo, (m.column - minColumn_) * s,
                             (m.row - minRow_) * s);
    grabX_ = gx - minColumn_ * s;
    grabY_ = gy - minRow_ * s;
    shown_ = false;
}

Rect DragSprite::LastRect() const
{
    return Rect::fromSize(last_.x + lastScroll_.x - grabX_, last_.y + lastScroll_.y - grabY_, width_, height_);
}

void DragSprite::Hide(GameState& game)
{
    if (!shown_)
        return;
    const Rect r = LastRect();
    copyBlock(game.FieldPicture, r.left, r.top, width_, height_, game.DragUnder, r.left, r.top);
    shown_ = false;
}

void DragSprite::Show(GameState& game, int x, int y, int sx, int sy)
{
    last_ = {x, y};
    lastScroll_ = {sx, sy};
    const Rect r = LastRect();
    copyBlock(game.DragUnder, r.left, r.top, width_, height_, game.FieldPicture, r.left, r.top);
    shown_ = true;
    copyBlock(game.FieldPicture, r.left, r.top, width_, height_, game.DragMask, 0, 0, RasterOp::And);
    copyBlock(game.FieldPicture, r.left, r.top, width_, height_, game.DragImage, 0, 0, RasterOp::Xor);
}

void DragSprite::Reset(GameState& game)
{
    shown_ = false;
    game.DragMask = Picture();
    game.DragImage = Picture();
}

}  // namespace tesselino
