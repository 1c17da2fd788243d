/*
 * Builds and draws the carried group as a sprite over FieldPicture. Build walks the group from the
 * carried record, sizes the sprite from the members' grid offsets and picks one of two ways to
 * draw: copying the piece sheet through the group's region, or ANDing a painted mask and XORing a
 * painted image. Show saves the covered field pixels into DragUnder before drawing, and Hide
 * copies them back. Both add the touched rectangle to dirty_ for TakeDirty. Build must come before
 * Show, and Hide only restores what the last Show covered.
 */
#include "game/play/DragSprite.h"

#include <algorithm>
#include <vector>

#include "game/play/FieldGroups.h"
#include "platform/Colour.h"
#include "platform/RasterOps.h"

namespace tesselino {

void DragSprite::Build(GameState& game, PieceShapes& shapes, const GroupRegions& groups, int carried, int gx, int gy)
{
    struct Member {
        int record, column, row;
    };
    std::vector<Member> members;
    // The carried record is entered at offset (0, 0), so starting the bounds at 0 keeps min <= 0
    // <= max.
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
    // One piece box plus one segment per extra column; with b = 56, s = 40 and columns -1..1 the
    // width is 56 + 80 = 136.
    width_ = b + s * (maxColumn_ - minColumn_);
    height_ = b + s * (maxRow_ - minRow_);
    // The grab point moves from the carried piece's box to the sprite's corner: with minColumn -1
    // and s = 40, gx = 10 becomes 50.
    grabX_ = gx - minColumn_ * s;
    grabY_ = gy - minRow_ * s;
    shown_ = false;

    // The walk places every member by its links; when that is its solved
    // place relative to the carried piece, the group is its sheet region.
    const int id = groups.GroupOf(game.Field[carried].PieceNo);
    const PieceRecord& held = game.Pieces[game.Field[carried].PieceNo];
    // The region fits only when the walk reached as many records as the group has; the loop then
    // checks that each member is in the group and sits at its solved offset.
    throughRegion_ = groups.Drawable(id) && groups.group(id).members == static_cast<int>(members.size());
    for (std::size_t i = 0; throughRegion_ && i < members.size(); ++i) {
        const FieldPiece& r = game.Field[members[i].record];
        const PieceRecord& p = game.Pieces[r.PieceNo];
        throughRegion_ = groups.GroupOf(r.PieceNo) == id && p.Column - held.Column == members[i].column &&
                         p.Row - held.Row == members[i].row;
    }
    if (throughRegion_) {
        // Region drawing uses no drag pictures, so they are released.
        game.DragImage = Picture();
        game.DragMask = Picture();
        sheetCorner_ = {(held.Column + minColumn_) * s, (held.Row + minRow_) * s};
        placed_ = groups.group(id).shape;
        // The region is moved so the sprite corner is its origin; placedAt_ records that origin
        // for PlaceRegion.
        placed_.offset(-sheetCorner_.x, -sheetCorner_.y);
        placedAt_ = {0, 0};
        return;
    }
    placed_.clear();
    // Fresh pictures of that size; the old memory serves when the size is the same.
    const auto renew = [this](Picture& picture, std::uint32_t colour) {
        if (picture.width() == width_ && picture.height() == height_ && picture.bitsPerPixel() == 24) {
            picture.fill(colour);
            return;
        }
        // A new picture starts black, so only a non-black colour needs a fill.
        picture = Picture(width_, height_, 24);  // black
        if (colour != kBlack)
            picture.fill(colour);
    };
    renew(game.DragImage, kBlack);
    // White mask and black image: after painting, the mask is black and the image holds pixels
    // only where pieces lie.
    renew(game.DragMask, kWhite);
    // Every member at its place relative to the carried piece, which lies
    // (-minColumn, -minRow) cells from the pictures' corner.
    for (const Member& m : members)
        shapes.PaintMask(game, game.DragMask, game.Field[m.record].PieceNo, (m.column - minColumn_) * s,
                         (m.row - minRow_) * s);
    for (const Member& m : members)
        shapes.DrawFromSheet(game, game.DragImage, game.Field[m.record].PieceNo, (m.column - minColumn_) * s,
                             (m.row - minRow_) * s);
}

void DragSprite::PlaceRegion(int x, int y)
{
    // Moves the region by the difference from where it was last placed rather than rebuilding it
    // from the group's shape.
    placed_.offset(x - placedAt_.x, y - placedAt_.y);
    placedAt_ = {x, y};
}

Rect DragSprite::LastRect() const
{
    // last_ is in paint box coordinates; adding the scroll gives field coordinates, and
    // subtracting the grab point gives the corner. Mouse (100, 50), scroll (20, 0), grab (50, 30)
    // gives corner (70, 20).
    return Rect::fromSize(last_.x + lastScroll_.x - grabX_, last_.y + lastScroll_.y - grabY_, width_, height_);
}

void DragSprite::Hide(GameState& game)
{
    if (!shown_)
        return;
    const Rect r = LastRect();
    dirty_ = UniteRects(dirty_, r);
    if (throughRegion_) {
        PlaceRegion(r.left, r.top);
        // Only the group's pixels were changed by Show, so only they are copied back.
        copyBlock(game.FieldPicture, r.left, r.top, width_, height_, game.DragUnder, r.left, r.top, RasterOp::Copy,
                  &placed_);
    } else {
        copyBlock(game.FieldPicture, r.left, r.top, width_, height_, game.DragUnder, r.left, r.top);
    }
    shown_ = false;
}

void DragSprite::Show(GameState& game, int x, int y, int sx, int sy)
{
    // Kept for LastRect and ShowAgain.
    last_ = {x, y};
    lastScroll_ = {sx, sy};
    const Rect r = LastRect();
    dirty_ = UniteRects(dirty_, r);
    shown_ = true;
    if (throughRegion_) {
        PlaceRegion(r.left, r.top);
        // Saves only the pixels the region covers, then puts the sheet's pixels through the same
        // region.
        copyBlock(game.DragUnder, r.left, r.top, width_, height_, game.FieldPicture, r.left, r.top, RasterOp::Copy,
                  &placed_);
        copyBlock(game.FieldPicture, r.left, r.top, width_, height_, game.PieceSheet, sheetCorner_.x, sheetCorner_.y,
                  RasterOp::Copy, &placed_);
        return;
    }
    copyBlock(game.DragUnder, r.left, r.top, width_, height_, game.FieldPicture, r.left, r.top);
    // White mask pixels keep the field as it is, and black ones clear it to zero. XOR with the
    // image then sets the piece pixels, and black image pixels change nothing.
    copyBlock(game.FieldPicture, r.left, r.top, width_, height_, game.DragMask, 0, 0, RasterOp::And);
    copyBlock(game.FieldPicture, r.left, r.top, width_, height_, game.DragImage, 0, 0, RasterOp::Xor);
}

void DragSprite::Reset(GameState& game)
{
    // The field is not restored here, even when the sprite is shown.
    shown_ = false;
    throughRegion_ = false;
    placed_.clear();
    game.DragMask = Picture();
    game.DragImage = Picture();
}

}  // namespace tesselino
