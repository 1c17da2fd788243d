#pragma once
// The carried group: its drag pictures (DragMask white with the pieces'
// shapes black, DragImage black with the pieces' pixels) and the sprite
// they draw into FieldPicture, saving the covered pixels in DragUnder.
// A group that lies in the piece sheet as one region needs no drag
// pictures: the sprite copies the sheet through that region, which puts
// the same pixels into the field and touches only the group's own pixels.
#include <utility>

#include "game/engine/GameState.h"
#include "game/play/DirtyRect.h"
#include "game/play/GroupRegions.h"
#include "game/play/PieceShapes.h"
#include "platform/Geometry.h"
#include "platform/Region.h"

namespace tesselino {

class DragSprite {
public:
    // BuildDragImages: walks the group of record carried (top, right,
    // bottom, left, with WalkMark), sizes and paints the drag pictures and
    // sets the grab point from (gx, gy) inside the carried piece's box.
    void Build(GameState& game, PieceShapes& shapes, const GroupRegions& groups, int carried, int gx, int gy);

    // Puts back the field pixels under the sprite, if it is shown.
    void Hide(GameState& game);
    // Draws the sprite for the mouse at paint box point (x, y) with the
    // field scrolled to (sx, sy): saves the pixels under it, then ANDs the
    // mask and XORs the image into FieldPicture.
    void Show(GameState& game, int x, int y, int sx, int sy);
    // The shown sprite's pixels become the field's own: it counts as hidden
    // and nothing is put back.
    void Leave() { shown_ = false; }
    // Shows the sprite again where it was last shown.
    void ShowAgain(GameState& game) { Show(game, last_.x, last_.y, lastScroll_.x, lastScroll_.y); }

    // Forgets the carried group without touching any picture but the drag
    // pictures, which are released.
    void Reset(GameState& game);

    bool shown() const { return shown_; }
    // The part of FieldPicture shown or hidden since the last call.
    Rect TakeDirty() { return std::exchange(dirty_, Rect{}); }
    // Drawn through the group's region rather than the drag pictures.
    bool throughRegion() const { return throughRegion_; }
    // The rectangle of FieldPicture the sprite covers when shown.
    Rect area() const { return LastRect(); }
    int minColumn() const { return minColumn_; }
    int maxColumn() const { return maxColumn_; }
    int minRow() const { return minRow_; }
    int maxRow() const { return maxRow_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int grabX() const { return grabX_; }
    int grabY() const { return grabY_; }

private:
    Rect LastRect() const;
    // The group's region placed for the sprite's rectangle at (x, y).
    void PlaceRegion(int x, int y);

    int minColumn_ = 0, maxColumn_ = 0, minRow_ = 0, maxRow_ = 0;
    int width_ = 0, height_ = 0;
    int grabX_ = 0, grabY_ = 0;
    bool shown_ = false;
    Point last_{};
    Point lastScroll_{};
    bool throughRegion_ = false;
    Rect dirty_{};
    Region placed_;        // the group's pixels on the field, at placedAt_
    Point placedAt_{};     // corner of the sprite rectangle placed_ belongs to
    Point sheetCorner_{};  // sheet point under the sprite rectangle's corner
};

}  // namespace tesselino
