/*
 * Runs the play area: the scrolled and zoomed field view, the store strip, carrying a piece group
 * in the hand, dropping and joining it, returning pieces to the store, and the start and end of a
 * game. Each public handler changes the surface's state and returns a SurfaceResponse that tells
 * the caller what to show, where to scroll, or where to move the pointer. The handlers share
 * fieldScroll_, zoom_ and carriedPiece_, a field record number where 0 means nothing is carried.
 * The mark fields of the field records are scratch flags set by one step and read by the next
 * within a call. Most handlers first end a carry that CarryIsStale reports. The carry then follows
 * mouse down (lift), mouse move (sprite follows) and mouse up (drop once dropArmed_ is set).
 */
#include "game/play/PlaySurface.h"

#include <algorithm>
#include <climits>
#include <tuple>
#include <utility>
#include <vector>

#include "game/play/DirtyRect.h"
#include "game/play/FieldArithmetic.h"
#include "game/play/FieldGroups.h"
#include "game/play/GroupJoiner.h"
#include "game/play/InnerBand.h"
#include "game/play/IsPuzzleComplete.h"
#include "game/play/LoadedGame.h"

namespace tesselino {

// The painter is given the game and this surface's shapes, groups, background and outlines, so it
// draws from the state the surface changes.
PlaySurface::PlaySurface(GameState& game, PieceShapes::Tracer tracer)
    : game_(game), shapes_(std::move(tracer)), painter_(game, shapes_, groups_, background_, outlines_)
{
}

void PlaySurface::SetGridColours(std::uint32_t gridColour1, std::uint32_t gridColour2)
{
    // The store tile is redrawn at once, so a colour change shows without waiting for another
    // event.
    gridColour1_ = gridColour1;
    gridColour2_ = gridColour2;
    DrawStoreTile();
}

void PlaySurface::DrawStoreTile()
{
    StoreStrip::DrawStoreTile(game_, gridColour1_, gridColour2_);
}

void PlaySurface::CreatePictures()
{
    // The game's pictures must exist before the tile and the field background are drawn into them.
    // The store strip picture is then left at 0 by 0.
    game_.CreatePictures();
    DrawStoreTile();
    painter_.LoadFieldBackground();
    game_.StoreStripPicture = Picture(0, 0, 32);
}

// ---- the field view -------------------------------------------------------

Point PlaySurface::FieldViewSpan() const
{
    // The view's size in field pixels. Negating before and after ToField rounds the other way from
    // ToField, so a partly shown field pixel at the far edge counts with the rest of the span.
    return {-zoom_.ToField(-fieldView_.x), -zoom_.ToField(-fieldView_.y)};
}

namespace {

// The scroll range of one axis. A view wider than the field shows it in its
// middle: the one position is below zero, a whole number of view pixels
// (so the field's edge falls on a pixel's edge).
std::pair<int, int> ScrollRange(Zoom zoom, int view, int span, int field)
{
    // The field is at least as long as the span, so the range is plain: a field of 2000 and a span
    // of 500 scroll from 0 to 1500.
    if (span <= field)
        return {0, field - span};
    // Half the view pixels beyond the zoomed field, rounded down to a multiple of Num, so margin /
    // Num * Den is an exact count of field pixels. Example: view 1000 and a zoomed field of 601
    // give 199, then 198 with Num 2, then -(99 * Den).
    int margin = (view - zoom.ToViewCeil(field)) / 2;
    margin -= margin % zoom.Num;
    // A view no larger than the zoomed field gets no negative offset.
    const int centred = margin <= 0 ? 0 : -(margin / zoom.Num * zoom.Den);
    return {centred, centred};
}

}  // namespace

Point PlaySurface::FieldScrollMin() const
{
    const Point span = FieldViewSpan();
    return {ScrollRange(zoom_, fieldView_.x, span.x, GameState::kFieldWidth).first,
            ScrollRange(zoom_, fieldView_.y, span.y, GameState::kFieldHeight).first};
}

Point PlaySurface::FieldScrollMax() const
{
    const Point span = FieldViewSpan();
    return {ScrollRange(zoom_, fieldView_.x, span.x, GameState::kFieldWidth).second,
            ScrollRange(zoom_, fieldView_.y, span.y, GameState::kFieldHeight).second};
}

Point PlaySurface::ClampScroll(long long x, long long y) const
{
    // The clamp runs in long long, so a scroll plus a step that would overflow int is brought into
    // range before it is narrowed.
    const Point min = FieldScrollMin(), max = FieldScrollMax();
    return {static_cast<int>(std::clamp<long long>(x, min.x, max.x)),
            static_cast<int>(std::clamp<long long>(y, min.y, max.y))};
}

SurfaceResponse PlaySurface::SetFieldViewSize(int width, int height)
{
    // Negative sizes count as 0. The response carries a scroll only when the new size forced the
    // old scroll to move.
    fieldView_ = {std::max(0, width), std::max(0, height)};
    SurfaceResponse response;
    const Point clamped = ClampScroll(fieldScroll_.x, fieldScroll_.y);
    if (clamped != fieldScroll_) {
        fieldScroll_ = clamped;
        response.fieldScroll = clamped;
    }
    response.showField = true;
    return response;
}

SurfaceResponse PlaySurface::SetFieldScroll(int x, int y)
{
    SurfaceResponse response;
    fieldScroll_ = ClampScroll(x, y);
    // The scroll is reported back only when the clamp changed the request, so the caller's scroll
    // bars can follow.
    if (fieldScroll_ != Point{x, y})
        response.fieldScroll = fieldScroll_;
    FollowPointer();
    response.showField = true;
    return response;
}

// View movement is scaled by Den and kept in panRest_. Only whole multiples of Num become field
// steps, and the rest carries over to the next call. Example with Num 2 and Den 1: two moves of 1
// view pixel give 1 field step. Integer division truncates toward zero, so a negative rest keeps
// its sign. The result is clamped but not stored; callers assign it.
Point PlaySurface::PannedBy(long long viewDx, long long viewDy)
{
    panRest_.x += viewDx * zoom_.Den;
    panRest_.y += viewDy * zoom_.Den;
    const long long stepX = panRest_.x / zoom_.Num, stepY = panRest_.y / zoom_.Num;
    panRest_.x -= stepX * zoom_.Num;
    panRest_.y -= stepY * zoom_.Num;
    return ClampScroll(fieldScroll_.x + stepX, fieldScroll_.y + stepY);
}

SurfaceResponse PlaySurface::ScrollFieldBy(int viewDx, int viewDy)
{
    fieldScroll_ = PannedBy(viewDx, viewDy);
    FollowPointer();
    SurfaceResponse response;
    response.fieldScroll = fieldScroll_;
    response.showField = true;
    return response;
}

SurfaceResponse PlaySurface::ScrollFieldByKey(FieldKey key)
{
    const Point span = FieldViewSpan();
    // A page is the span less 20 field pixels, at least 1, so the old and new page share a strip
    // of 20 pixels.
    const Point page{std::max(1, span.x - 20), std::max(1, span.y - 20)};
    // The arrow step is kArrowStep view pixels converted to field pixels, so it is about the same
    // distance on the screen at any zoom.
    const int arrow = zoom_.ToField(kArrowStep);
    Point to = fieldScroll_;
    switch (key) {
    case FieldKey::Left: to.x -= arrow; break;
    case FieldKey::Right: to.x += arrow; break;
    case FieldKey::Up: to.y -= arrow; break;
    case FieldKey::Down: to.y += arrow; break;
    case FieldKey::PageUp: to.y -= page.y; break;
    case FieldKey::PageDown: to.y += page.y; break;
    case FieldKey::Home: to = FieldScrollMin(); break;
    case FieldKey::End: to = FieldScrollMax(); break;
    }
    fieldScroll_ = ClampScroll(to.x, to.y);
    FollowPointer();
    SurfaceResponse response;
    response.fieldScroll = fieldScroll_;
    response.showField = true;
    return response;
}

Point PlaySurface::EdgeScrollStep() const
{
    // Edge scrolling happens only while a live carry is in the hand.
    if (carriedPiece_ == 0 || CarryIsStale())
        return {};
    // Deeper into the zone is faster, up to a zone's width per tick beyond the edge.
    const auto step = [](int at, int size) {
        // The nearer edge wins: on a tie, or when the view is smaller than two zones, the start
        // side is tested first. Example with a zone of 20: a pointer 4 in from the left gives
        // -((20-4+1)/2) = -8 per tick, 0 gives -10, and -30 (outside the view) gives -25 capped at
        // -20.
        const int fromStart = at, fromEnd = size - 1 - at;
        if (fromStart < kEdgeZone && fromStart <= fromEnd)
            return -std::min(kEdgeZone, (kEdgeZone - fromStart + 1) / 2);
        if (fromEnd < kEdgeZone)
            return std::min(kEdgeZone, (kEdgeZone - fromEnd + 1) / 2);
        return 0;
    };
    return {step(pointer_.x, fieldView_.x), step(pointer_.y, fieldView_.y)};
}

void PlaySurface::FollowPointer()
{
    // The field moved under the still pointer; the piece in the hand stays with it.
    if (carriedPiece_ == 0 || !sprite_.shown() || CarryIsStale())
        return;
    // The sprite is hidden first, so the field pixels under its old place come back before it is
    // shown at the new field position.
    const Point f = ToField(pointer_.x, pointer_.y);
    sprite_.Hide(game_);
    sprite_.Show(game_, f.x, f.y, fieldScroll_.x, fieldScroll_.y);
}

Rect PlaySurface::FieldViewRect() const
{
    const Point span = FieldViewSpan();
    // Clipped to the field, so a view larger than the field does not count the empty space beside
    // it.
    return Rect::fromSize(fieldScroll_.x, fieldScroll_.y, span.x, span.y)
        .intersected({0, 0, GameState::kFieldWidth, GameState::kFieldHeight});
}

SurfaceResponse PlaySurface::SetZoom(Zoom zoom, std::optional<Point> keep)
{
    // Without a keep point, the view's centre stays fixed.
    const Point at = keep.value_or(Point{fieldView_.x / 2, fieldView_.y / 2});
    // The field point under at, in the old zoom, stays under at.
    const long long fx = static_cast<long long>(fieldScroll_.x) + zoom_.ToField(at.x);
    // Field coordinates are kept in long long until the clamp.
    const long long fy = static_cast<long long>(fieldScroll_.y) + zoom_.ToField(at.y);
    zoom_ = zoom;
    fieldScroll_ = ClampScroll(fx - zoom_.ToField(at.x), fy - zoom_.ToField(at.y));
    // viewStale_ makes the next ViewPicture repaint the whole view at the new zoom.
    viewStale_ = true;
    // The rims keep about the same width on the screen.
    if (outlines_.setWidth(LooseOutlines::WidthFor(zoom_, game_.SegmentSize)) && outlines_.on())
        RepaintWholeField();
    FollowPointer();
    // The store strip follows the zoom only when storeZoomed_ is set.
    SurfaceResponse response = storeZoomed_ ? StoreLayoutChanged() : SurfaceResponse{};
    response.fieldScroll = fieldScroll_;
    response.showField = true;
    return response;
}

const Picture& PlaySurface::ViewPicture()
{
    // The changes from the painter and from the sprite are taken together, so both are repainted
    // in one pass.
    const Rect dirty = UniteRects(painter_.TakeDirty(), sprite_.TakeDirty());
    const Zoom draw = DrawZoom();
    // The picture has device pixels: the view's size times the display scale, rounded up.
    const Point device{scale_.ToViewCeil(fieldView_.x), scale_.ToViewCeil(fieldView_.y)};
    if (viewPicture_.width() != device.x || viewPicture_.height() != device.y) {
        viewPicture_ = Picture(device.x, device.y, 32);
        viewStale_ = true;
    }
    // A new zoom or scroll since the last paint moves every view pixel, so a partial repaint would
    // not do.
    if (draw != viewZoom_ || fieldScroll_ != viewScroll_)
        viewStale_ = true;
    const Rect all{0, 0, device.x, device.y};
    if (viewStale_) {
        scaler_.Paint(game_.FieldPicture, draw, fieldScroll_, viewPicture_, all);
    } else if (!dirty.empty()) {
        // The view pixels that show any of the changed field pixels (and,
        // enlarged smoothly, those that blend in one of them).
        const int margin = draw.Num > draw.Den ? draw.Num + 1 : 1;
        // Floor for the start and ceil for the end, so a field pixel that covers part of a view
        // pixel is painted.
        const Rect part{draw.ToViewFloor(dirty.left - fieldScroll_.x) - margin,
                        draw.ToViewFloor(dirty.top - fieldScroll_.y) - margin,
                        draw.ToViewCeil(dirty.right - fieldScroll_.x) + margin,
                        draw.ToViewCeil(dirty.bottom - fieldScroll_.y) + margin};
        scaler_.Paint(game_.FieldPicture, draw, fieldScroll_, viewPicture_, part.intersected(all));
    }
    // The paint is recorded, so the next call can tell whether the zoom or scroll moved since.
    viewStale_ = false;
    viewZoom_ = draw;
    viewScroll_ = fieldScroll_;
    return viewPicture_;
}

SurfaceResponse PlaySurface::SetDisplayScale(Zoom scale)
{
    SurfaceResponse response;
    // A scale with a zero or negative part falls back to the default Zoom.
    if (scale.Num <= 0 || scale.Den <= 0)
        scale = {};
    scale = ZoomTimes(scale, {});
    // An unchanged scale returns an empty response, so nothing is repainted.
    if (scale == scale_)
        return response;
    scale_ = scale;
    viewStale_ = true;
    strip_.SetScale(scale_);
    RedrawStore();
    response.showField = true;
    response.showStore = true;
    return response;
}

// ---- the store strip ------------------------------------------------------

void PlaySurface::RedrawStore()
{
    strip_.Redraw(game_, shapes_, storeView_.x, storeView_.y, storeScroll_);
}

SurfaceResponse PlaySurface::SetStoreViewSize(int width, int height)
{
    storeView_ = {std::max(0, width), std::max(0, height)};
    RedrawStore();
    SurfaceResponse response;
    response.showStore = true;
    return response;
}

SurfaceResponse PlaySurface::SetStoreScroll(int position)
{
    // A negative position counts as 0. Scroll is used here instead of a full Redraw.
    storeScroll_ = std::max(0, position);
    strip_.Scroll(game_, shapes_, storeView_.x, storeView_.y, storeScroll_);
    SurfaceResponse response;
    response.showStore = true;
    return response;
}

SurfaceResponse PlaySurface::SetStoreRows(int rows)
{
    strip_.SetRows(rows);
    return StoreLayoutChanged();
}

SurfaceResponse PlaySurface::SetStoreZoomed(bool on)
{
    storeZoomed_ = on;
    return StoreLayoutChanged();
}

SurfaceResponse PlaySurface::StoreLayoutChanged()
{
    strip_.SetZoom(storeZoomed_ ? zoom_ : Zoom{});
    RedrawStore();
    SurfaceResponse response;
    // The height is reported only after GameReplaced has set storeSized_.
    if (storeSized_)
        response.storeHeight = StoreHeight();
    response.showStore = true;
    return response;
}

int PlaySurface::StoreRowsFitting(int maxHeight) const
{
    // With no box size or no height, at least one row is still returned.
    const int b = game_.PieceBoxSize();
    if (b <= 0 || maxHeight <= 0)
        return 1;
    const Zoom z = strip_.zoom();
    // First estimate: the height divided by the zoomed box size. It is capped so the loop stays
    // short and the later cast to int cannot overflow.
    long long rows = static_cast<long long>(maxHeight) * z.Den / (static_cast<long long>(z.Num) * b);
    rows = std::min<long long>(rows, 100000);
    // The estimate is then stepped down until the rounded-up height fits. Example at zoom 1/1 with
    // boxes of 64 and a height of 500: 7 rows, 448 pixels.
    while (rows > 1 && z.ToViewCeil(static_cast<int>(rows * b)) > maxHeight)
        --rows;
    return static_cast<int>(std::max<long long>(rows, 1));
}

SurfaceResponse PlaySurface::SetEdgePiecesOnly(bool on)
{
    strip_.SetEdgesOnly(on);
    RedrawStore();
    SurfaceResponse response;
    response.showStore = true;
    // The counts change only while a game runs.
    if (game_.Running) {
        UpdateStatusCounts();
        response.statusChanged = true;
    }
    return response;
}

void PlaySurface::UpdateStatusCounts()
{
    // The count of shown pieces is passed only when the strip shows edge pieces alone.
    status_.UpdateCounts(game_, groups_.LargestGroup(),
                         strip_.edgesOnly() ? std::optional<int>(strip_.ShownCount(game_)) : std::nullopt);
}

// ---- outlines ---------------------------------------------------------------

SurfaceResponse PlaySurface::SetOutlineLoosePieces(bool on)
{
    SurfaceResponse response;
    // A setting that is already in place returns an empty response, with no repaint.
    if (on == outlines_.on())
        return response;
    outlines_.setOn(on);
    // The result of setWidth is ignored because the whole field is repainted next anyway.
    std::ignore = outlines_.setWidth(LooseOutlines::WidthFor(zoom_, game_.SegmentSize));  // drawn anew below
    RepaintWholeField();
    response.showField = true;
    return response;
}

void PlaySurface::RepaintWholeField()
{
    // A stale carry is ended first, so the sprite is not redrawn from records that no longer match
    // it.
    if (CarryIsStale())
        EndCarry();
    const bool spriteShown = sprite_.shown();
    sprite_.Hide(game_);
    ClearMark(game_, &FieldPiece::RedrawMark);
    // The carried group gets MovedMark, so RedrawField leaves it out; the mark is cleared once the
    // redraw is done.
    KeepOutOfRepair(CarriedRecords());
    RedrawField();
    ClearMark(game_, &FieldPiece::MovedMark);
    // The sprite is shown again only if it was shown before.
    if (spriteShown)
        sprite_.ShowAgain(game_);
}

void PlaySurface::StartFlash(int k)
{
    // Builds the band that flashes around the group that holds record k.
    const FieldPiece& r = game_.Field[k];
    const int id = groups_.GroupOf(r.PieceNo);
    const auto offset = GroupRegions::Offset(game_, r);
    Region shape;
    // A drawable group with an offset uses its cached shape, moved to where the group lies.
    if (groups_.Drawable(id) && offset) {
        shape = groups_.group(id).shape;
        shape.offset(offset->x, offset->y);
    } else {
        // Off its grid or odd shapes: the members' shapes where they lie.
        std::vector<Rect> runs;
        // Records are numbered from 1, hence the extra entry. seen lets each record be visited
        // only once during the walk.
        std::vector<char> seen(static_cast<std::size_t>(game_.FieldCount) + 1, 0);
        ForEachLinked(
            game_, k, kLinkOrder, [&seen](int o) { return !std::exchange(seen[static_cast<std::size_t>(o)], 1); },
            [&](const LinkedStep& step) {
                const FieldPiece& m = game_.Field[step.record];
                std::ignore = shapes_.AppendBoxRuns(game_, m.PieceNo, m.X, m.Y, runs);  // cut at the boxes
            });
        shape = Region::fromRects(runs);
    }
    // About three view pixels wide at any zoom.
    const int width = std::max(1, -Zoom::FloorDiv(-3LL * zoom_.Den, zoom_.Num));
    flash_ = InnerBand(shape, width);
}

std::vector<Rect> PlaySurface::FlashRects() const
{
    std::vector<Rect> rects;
    const Zoom draw = DrawZoom();
    const Rect view{0, 0, scale_.ToViewCeil(fieldView_.x), scale_.ToViewCeil(fieldView_.y)};
    // Each field span becomes a view rect with edges rounded outward, clipped to the device-sized
    // view.
    flash_.forEachSpan([&](int y, const Span& s) {
        const Rect r{draw.ToViewFloor(s.left - fieldScroll_.x), draw.ToViewFloor(y - fieldScroll_.y),
                     draw.ToViewCeil(s.right - fieldScroll_.x), draw.ToViewCeil(y + 1 - fieldScroll_.y)};
        const Rect shown = r.intersected(view);
        if (shown.empty())
            return;
        // Zoomed out, many field rows fall on one view row: merge them.
        if (!rects.empty() && rects.back() == shown)
            return;
        rects.push_back(shown);
    });
    return rects;
}

SurfaceResponse PlaySurface::teilePaintBoxMouseDown(MouseButton, int x, int y, int scroll)
{
    // A stale carry is ended before anything is taken from the strip.
    if (CarryIsStale())
        EndCarry();
    storeScroll_ = std::max(0, scroll);
    SurfaceResponse response;
    response.statusChanged = true;
    // A piece in the hand stays there: the strip takes nothing until it is
    // put down, so no record is left behind at a place it never had.
    if (game_.Running && carriedPiece_ == 0) {
        // The hit test returns 0 when no store position is under the pointer.
        if (const int position = strip_.HitTest(game_, shapes_, x, y, storeScroll_)) {
            const int b = game_.PieceBoxSize();
            const Point at = StoreLanding();
            const int pieceNo = game_.Store[position];
            // The box is centred on the landing point. When no record can be added (0), the piece
            // stays in the store and nothing else changes.
            const int k = game_.AddFieldRecord(pieceNo, at.x - b / 2, at.y - b / 2);
            if (k != 0) {
                groups_.AddPiece(game_, shapes_, pieceNo);
                // The pointer is moved to the landing point in view pixels, so the piece appears
                // under the hand.
                response.pointer =
                    Point{zoom_.ToViewFloor(at.x - fieldScroll_.x), zoom_.ToViewFloor(at.y - fieldScroll_.y)};
                pointer_ = *response.pointer;
                // The piece leaves the store only after its field record and group exist.
                game_.TakeFromStore(position);
                RedrawStore();
                response.showStore = true;
                // The grab point is the box's centre. dropArmed_ lets the next non-right mouse-up
                // on the field put the piece down.
                TakeIntoHand(k, b / 2, b / 2);
                dropArmed_ = true;
                response.showField = true;
            }
        }
    }
    // Counts are updated and statusChanged is sent on every click, hit or not.
    UpdateStatusCounts();
    return response;
}

namespace {

// Where a box of side size, centred at centre, may lie within [low, high):
// its centre moved inside as far as the range allows.
int CentreWithin(int centre, int size, int low, int high)
{
    // Example: a centre of 50 and a box of 64 in [0, 1000) stay at 50, within 32..968. A range
    // shorter than the box gives its midpoint.
    const int first = low + size / 2, last = high - (size - size / 2);
    return first > last ? (low + high) / 2 : std::clamp(centre, first, last);
}

// How far to move [low, high) so it lies within [0, limit); a range longer
// than the limit starts at 0.
long long ShiftOnto(long long low, long long high, long long limit)
{
    // Examples with a limit of 1000: [-30, 34) moves by 30, [980, 1044) moves by -44, and a range
    // longer than 1000 moves so it starts at 0.
    if (low < 0 || high - low > limit)
        return -low;
    return high > limit ? limit - high : 0;
}

}  // namespace

Point PlaySurface::StoreLanding() const
{
    // The view's centre, but on the field and in the view: a view larger
    // than the field shows space beside it where a piece would be lost.
    const int b = game_.PieceBoxSize();
    // The landing is kept inside the field's shown part, so a piece taken from the store is never
    // placed outside what the view shows.
    const Rect shown = FieldViewRect();
    const Point centre{fieldScroll_.x + zoom_.ToField(fieldView_.x / 2),
                       fieldScroll_.y + zoom_.ToField(fieldView_.y / 2)};
    return {CentreWithin(centre.x, b, shown.left, shown.right), CentreWithin(centre.y, b, shown.top, shown.bottom)};
}

// ---- carrying -------------------------------------------------------------

void PlaySurface::TakeIntoHand(int record, int grabX, int grabY)
{
    // grabX and grabY are the hand's offset from the record's box origin. The sprite keeps them
    // for Drop.
    carriedPiece_ = record;
    sprite_.Build(game_, shapes_, groups_, record, grabX, grabY);
}

bool PlaySurface::CarryIsStale() const
{
    // A carry is stale once the game stops or its record number lies beyond FieldCount.
    return carriedPiece_ != 0 && (!game_.Running || carriedPiece_ > game_.FieldCount);
}

void PlaySurface::EndCarry()
{
    // Only a live carry is drawn back. In every case the carry and its arming are cleared and the
    // sprite is reset.
    if (carriedPiece_ != 0 && !CarryIsStale()) {
        // Put the lifted group back where its records lie.
        sprite_.Hide(game_);
        // The walk leaves WalkMark on exactly the group.
        WalkGroupWithOffsets(game_, carriedPiece_, [](int, int, int) {});
        // The group is drawn back onto the field picture, using the WalkMark that the walk left.
        painter_.DrawMarkedPieces(&FieldPiece::WalkMark);
    }
    carriedPiece_ = 0;
    dropArmed_ = false;
    sprite_.Reset(game_);
}

std::vector<char> PlaySurface::CarriedRecords() const
{
    // Indexed by record number, 1..FieldCount. With no carry, or a record out of range, every
    // entry stays 0.
    std::vector<char> carried(static_cast<std::size_t>(game_.FieldCount) + 1, 0);
    if (carriedPiece_ < 1 || carriedPiece_ > game_.FieldCount)
        return carried;
    // claim is true only the first time a record is met, so each linked record is visited once.
    const auto claim = [&carried](int k) { return !std::exchange(carried[static_cast<std::size_t>(k)], 1); };
    ForEachLinked(game_, carriedPiece_, kLinkOrder, claim, [](const LinkedStep&) {});
    return carried;
}

// carried must have FieldCount + 1 entries. MovedMark is only set here, never cleared.
void PlaySurface::KeepOutOfRepair(const std::vector<char>& carried)
{
    // A carried group is in the hand, not on the field picture.
    for (int k = 1; k <= game_.FieldCount; ++k)
        if (carried[static_cast<std::size_t>(k)])
            game_.Field[k].MovedMark = 1;
}

// ---- the field's mouse events ---------------------------------------------

int PlaySurface::HitTestField(int px, int py)
{
    // The box interior is tested with strict bounds, so a point on a box's border hits nothing.
    const long long b = game_.PieceBoxSize();
    int best = 0;
    for (int k = 1; k <= game_.FieldCount; ++k) {
        const FieldPiece& r = game_.Field[k];
        if (!(r.X < px && px < r.X + b && r.Y < py && py < r.Y + b))
            continue;
        // Among overlapping hits the highest Stamp wins, and a later record with an equal stamp
        // does not replace an earlier one. The stamp is checked before the shape test, so the
        // shape test runs only for candidates that could win.
        if (best != 0 && r.Stamp <= game_.Field[best].Stamp)
            continue;
        if (shapes_.Contains(game_, r.PieceNo, static_cast<int>(px - r.X), static_cast<int>(py - r.Y)))
            best = k;
    }
    return best;
}

SurfaceResponse PlaySurface::feldPaintBoxMouseDown(MouseButton button, int x, int y, int sx, int sy)
{
    if (CarryIsStale())
        EndCarry();
    // The caller's scroll is taken as current. Buttons other than left and right leave the mode as
    // it was.
    fieldScroll_ = {sx, sy};
    if (button == MouseButton::Left)
        mouseMode_ = MouseMode::Drag;
    else if (button == MouseButton::Right)
        mouseMode_ = MouseMode::Scroll;
    movedSinceDown_ = false;
    scrollAnchor_ = {x, y};
    pointer_ = {x, y};
    panRest_ = {};
    panning_ = false;
    SurfaceResponse response;
    // While a piece is in the hand, a press only resets the gesture. The piece is put down on a
    // later mouse-up.
    if (carriedPiece_ != 0 || mouseMode_ != MouseMode::Drag)
        return response;
    const Point f = ToField(x, y);
    // The hit test uses field coordinates: the pointer converted by zoom, plus the scroll.
    const int k = game_.Running ? HitTestField(f.x + sx, f.y + sy) : 0;
    if (k == 0) {
        // The empty field: a drag moves the view.
        panning_ = true;
        panFrom_ = {x, y};
        return response;
    }
    x = f.x;
    y = f.y;
    flash_.clear();
    // The grab offset is the pointer's field position less the record's origin.
    TakeIntoHand(k, x + sx - game_.Field[k].X, y + sy - game_.Field[k].Y);
    LiftGroup(game_, k);
    // The field is redrawn without the lifted group. RedrawMark is then cleared, so the next
    // repair does not see it.
    RedrawField();
    ClearMark(game_, &FieldPiece::RedrawMark);
    // Not armed yet: a release without movement keeps the group in the hand.
    dropArmed_ = false;
    response.showField = true;
    return response;
}

SurfaceResponse PlaySurface::feldPaintBoxMouseMove(int x, int y, int sx, int sy)
{
    if (CarryIsStale())
        EndCarry();
    fieldScroll_ = {sx, sy};
    movedSinceDown_ = true;
    pointer_ = {x, y};
    SurfaceResponse response;
    // Right-drag scrolling: the pointer is sent back to the anchor each time, so every move is
    // measured from the same point.
    if (mouseMode_ == MouseMode::Scroll && Point{x, y} != scrollAnchor_) {
        // The field slides under the still pointer at twice the hand's speed;
        // both directions pan alike (PannedBy keeps the remainders).
        const Point scroll = PannedBy(2LL * (x - scrollAnchor_.x), 2LL * (y - scrollAnchor_.y));
        fieldScroll_ = scroll;
        response.fieldScroll = scroll;
        response.showField = true;
        response.pointer = scrollAnchor_;
        pointer_ = scrollAnchor_;
    }
    if (panning_ && Point{x, y} != panFrom_) {
        // The field follows the hand.
        fieldScroll_ = PannedBy(static_cast<long long>(panFrom_.x) - x, static_cast<long long>(panFrom_.y) - y);
        panFrom_ = {x, y};
        response.fieldScroll = fieldScroll_;
        response.showField = true;
    }
    // With a piece in the hand, the sprite follows the pointer after any scroll change above.
    if (carriedPiece_ == 0)
        return response;
    const Point f = ToField(x, y);
    sprite_.Hide(game_);
    sprite_.Show(game_, f.x, f.y, fieldScroll_.x, fieldScroll_.y);
    response.showField = true;
    return response;
}

SurfaceResponse PlaySurface::feldPaintBoxMouseUp(MouseButton button, int x, int y, int sx, int sy)
{
    if (CarryIsStale())
        EndCarry();
    fieldScroll_ = {sx, sy};
    SurfaceResponse response;
    // A drag arms the drop. A click without movement leaves the piece in the hand, and 682 arms it
    // for the next click.
    if (carriedPiece_ != 0 && movedSinceDown_)
        dropArmed_ = true;
    mouseMode_ = MouseMode::None;
    panning_ = false;
    const Point f = ToField(x, y);
    // A right click without movement on a piece asks for the popup. Returning the piece is allowed
    // only for a single piece that is not in the hand.
    if (button == MouseButton::Right && !movedSinceDown_) {
        if (const int k = HitTestField(f.x + sx, f.y + sy)) {
            popupPiece_ = k;
            // The carried group stays in the hand; none of it can go back.
            response.popup = PopupRequest{{x, y}, IsSinglePiece(game_, k) && !CarriedRecords()[k]};
        }
    }
    // The right button never drops.
    if (button != MouseButton::Right && game_.Running && carriedPiece_ != 0 && dropArmed_)
        response.merge(Drop(f.x, f.y, sx, sy));
    if (button == MouseButton::Left && carriedPiece_ != 0)
        dropArmed_ = true;
    return response;
}

SurfaceResponse PlaySurface::Drop(int x, int y, int sx, int sy)
{
    GameState& g = game_;
    const int k = carriedPiece_;
    const int s = g.SegmentSize;
    // All of the group stays on the field: beyond it nothing would show it.
    const long long left = static_cast<long long>(x) + sx - sprite_.grabX();
    const long long top = static_cast<long long>(y) + sy - sprite_.grabY();
    // The record's origin lies minColumn segments left of the sprite's area (minRow for the top).
    // Example: a sprite shifted to left 100 with minColumn 2 and segments of 30 puts X at 40.
    g.Field[k].X = static_cast<int>(left + ShiftOnto(left, left + sprite_.width(), GameState::kFieldWidth) -
                                    sprite_.minColumn() * s);
    g.Field[k].Y =
        static_cast<int>(top + ShiftOnto(top, top + sprite_.height(), GameState::kFieldHeight) - sprite_.minRow() * s);

    // The passes over all records are merged where they touch different
    // fields: at 19,000 records each pass costs as much as the join itself.
    for (int i = 1; i <= g.FieldCount; ++i) {
        FieldPiece& r = g.Field[i];
        r.MovedMark = r.AlignMark = r.VisitMark = 0;
        r.PrevX = r.PrevY = FieldPiece::kNoPlace;
    }
    // The dropped group is marked, k is flagged for PlaceGroup, and the joiner looks for partners
    // within snapTolerance_.
    MarkGroup(g, k);
    g.Field[k].AlignMark = 1;
    PlaceGroup(g, k);
    GroupJoiner(g, snapTolerance_).JoinGroup(k);
    const int dropped = groups_.GroupOf(g.Field[k].PieceNo);
    // The size is read before groups_.JoinMarked runs, so it is still the dropped group's size
    // alone.
    const int sizeBefore = dropped >= 0 ? groups_.group(dropped).members : 0;
    if (ShownWhereDropped(k, sizeBefore)) {
        // Repairing under the group and drawing it on top would give the
        // pixels the field shows already.
        sprite_.Leave();
        painter_.StampMarkedPieces(&FieldPiece::MovedMark);
        ClearMark(g, &FieldPiece::MovedMark);
        return Dropped(k, false);
    }
    sprite_.Hide(g);

    // Partner groups are still drawn at their places before the snap:
    // repair there, then put the snapped places back.
    const auto swapPlace = [](FieldPiece& r) {
        if (r.PrevX != FieldPiece::kNoPlace) {
            // By value: members of the packed record cannot be bound to references.
            const std::int32_t x = r.X, y = r.Y;
            r.X = r.PrevX;
            r.Y = r.PrevY;
            r.PrevX = x;
            r.PrevY = y;
        }
    };
    for (int i = 1; i <= g.FieldCount; ++i) {
        FieldPiece& r = g.Field[i];
        swapPlace(r);
        // Every moved record is repaired: the dropped group and any partners.
        r.RedrawMark = r.MovedMark ? 1 : 0;
    }
    RedrawField();
    for (int i = 1; i <= g.FieldCount; ++i) {
        FieldPiece& r = g.Field[i];
        r.RedrawMark = r.AlignMark = 0;
        swapPlace(r);
    }
    groups_.JoinMarked(g, &FieldPiece::MovedMark);

    // PlaceGroup runs again after the places are swapped back, before the marked pieces are drawn
    // at their final places.
    g.Field[k].AlignMark = 1;
    PlaceGroup(g, k);
    painter_.DrawMarkedPieces(&FieldPiece::MovedMark);
    ClearMark(g, &FieldPiece::MovedMark);
    const int joined = groups_.GroupOf(g.Field[k].PieceNo);
    // The drop counts as a join only when the group grew.
    return Dropped(k, joined >= 0 && groups_.group(joined).members > sizeBefore);
}

bool PlaySurface::ShownWhereDropped(int k, int members) const
{
    // Through its region the sprite shows exactly what drawing the group
    // shows, short of a loose piece's rim.
    if (!sprite_.shown() || !sprite_.throughRegion() || (members < 2 && outlines_.on()))
        return false;
    const FieldPiece& r = game_.Field[k];
    const int s = game_.SegmentSize;
    const Rect shown = sprite_.area();
    // The record must lie exactly where the sprite shows it.
    if (static_cast<long long>(r.X) + sprite_.minColumn() * s != shown.left ||
        static_cast<long long>(r.Y) + sprite_.minRow() * s != shown.top)
        return false;
    // Nothing joined: every join marks its partner's group too.
    int marked = 0;
    for (int i = 1; i <= game_.FieldCount; ++i)
        marked += game_.Field[i].MovedMark;
    // Only the dropped group's members are marked when no partner joined.
    return marked == members;
}

SurfaceResponse PlaySurface::Dropped(int k, bool joined)
{
    GameState& g = game_;
    SurfaceResponse response;
    response.showField = true;
    response.gameChanged = true;
    // The carry ends here without resetting the sprite.
    carriedPiece_ = 0;
    if (joined) {
        StartFlash(k);
        response.flash = true;
    }
    // The share laid follows every drop.
    UpdateStatusCounts();
    response.statusChanged = true;

    // Finished guards against completing twice. The counts are updated again after Finished and
    // FinalMs are set.
    if (!g.Finished && IsPuzzleComplete()) {
        g.FinalMs = g.PlayTimeMs();
        g.Finished = true;
        UpdateStatusCounts();
        response.congratulate = true;
    }
    return response;
}

void PlaySurface::ClockTick()
{
    status_.Tick(game_);
}

bool PlaySurface::IsPuzzleComplete()
{
    return tesselino::IsPuzzleComplete(game_);
}

// ---- returning pieces to the store ----------------------------------------

SurfaceResponse PlaySurface::ReturnPopupPiece()
{
    if (CarryIsStale())
        EndCarry();
    // popupPiece_ may refer to a record that was removed or renumbered since, so it is checked
    // again.
    const int k = popupPiece_;
    if (!game_.Running || k < 1 || k > game_.FieldCount || !IsSinglePiece(game_, k) || CarriedRecords()[k])
        return {};
    ClearMark(game_, &FieldPiece::RedrawMark);
    // Only record k gets RedrawMark, so only it is returned.
    game_.Field[k].RedrawMark = 1;
    return ReturnMarkedPieces(CarriedRecords(), FieldRepaint::MarkedPieces);
}

SurfaceResponse PlaySurface::ReturnSinglePiecesFromPopup()
{
    if (CarryIsStale())
        EndCarry();
    if (!game_.Running)
        return {};
    return ReturnMarkedPieces(MarkSinglePieces(), FieldRepaint::MarkedPieces);
}

SurfaceResponse PlaySurface::ReturnSinglePiecesFromMenu()
{
    if (CarryIsStale())
        EndCarry();
    return ReturnMarkedPieces(MarkSinglePieces(), FieldRepaint::Whole);
}

SurfaceResponse PlaySurface::ReturnMarkedPieces(const std::vector<char>& carried, FieldRepaint repaint)
{
    // Pieces to return are those with RedrawMark.
    const bool spriteShown = sprite_.shown();
    sprite_.Hide(game_);
    if (repaint == FieldRepaint::MarkedPieces) {
        // Their places are repaired before the records go. The carried group is kept out by
        // MovedMark.
        KeepOutOfRepair(carried);
        RedrawField();
    }
    for (int k = 1; k <= game_.FieldCount; ++k)
        if (game_.Field[k].RedrawMark) {
            game_.ReturnToStore(game_.Field[k].PieceNo);
            groups_.RemovePiece(game_.Field[k].PieceNo);
        }
    const int countBefore = game_.FieldCount;
    // Records are renumbered on removal. The carried record number is mapped through the returned
    // table.
    const std::vector<int> renumbered = RemoveMarkedRecords(game_, &FieldPiece::RedrawMark);
    if (carriedPiece_ != 0)
        carriedPiece_ = renumbered[static_cast<std::size_t>(carriedPiece_)];
    popupPiece_ = 0;
    if (repaint == FieldRepaint::MarkedPieces) {
        ClearMark(game_, &FieldPiece::RedrawMark);
        // MovedMark was set only for a carried group, so it is cleared only then.
        if (carriedPiece_ != 0)
            ClearMark(game_, &FieldPiece::MovedMark);
    } else {
        // The whole field anew: the stacking now follows the record order.
        painter_.LoadFieldBackground();
        const std::vector<char> stillCarried = CarriedRecords();
        for (int k = 1; k <= game_.FieldCount; ++k)
            if (!stillCarried[static_cast<std::size_t>(k)])
                painter_.DrawFieldPiece(k);
    }
    if (spriteShown)
        sprite_.ShowAgain(game_);
    RedrawStore();
    UpdateStatusCounts();
    SurfaceResponse response;
    response.showStore = response.showField = response.statusChanged = true;
    // gameChanged is set only when records were actually removed.
    response.gameChanged = game_.FieldCount != countBefore;
    return response;
}

std::vector<char> PlaySurface::MarkSinglePieces()
{
    // A carried piece is in the hand, not on the field: it stays.
    std::vector<char> carried = CarriedRecords();
    for (int k = 1; k <= game_.FieldCount; ++k)
        game_.Field[k].RedrawMark = IsSinglePiece(game_, k) && !carried[static_cast<std::size_t>(k)];
    return carried;
}

// ---- game lifecycle -------------------------------------------------------

SurfaceResponse PlaySurface::AbortGame()
{
    // The carry is ended while the game's records still exist, before EndGame.
    EndCarry();
    popupPiece_ = 0;
    flash_.clear();
    game_.EndGame();
    RedrawStore();
    status_.ClearCounts();
    groups_.Clear();
    RedrawField();
    SurfaceResponse response;
    response.showStore = response.showField = response.statusChanged = true;
    return response;
}

SurfaceResponse PlaySurface::GameReplaced(bool fieldShownEmpty)
{
    // The old game's records are gone: forget the carry without drawing it.
    carriedPiece_ = 0;
    dropArmed_ = false;
    popupPiece_ = 0;
    sprite_.Reset(game_);
    shapes_.Forget();
    outlines_.Forget();
    // The result is ignored because the field is drawn below.
    std::ignore = outlines_.setWidth(LooseOutlines::WidthFor(zoom_, game_.SegmentSize));  // the field is drawn below
    flash_.clear();
    SurfaceResponse response;
    if (PullGroupsOntoField()) {
        response.pulledOntoField = true;
        response.gameChanged = true;
    }
    // Groups are rebuilt after the pull, from the positions it left.
    groups_.Rebuild(game_, shapes_);
    ClearMark(game_, &FieldPiece::RedrawMark);
    // The redraw is skipped only when the field is already shown empty and no records are on it.
    if (!fieldShownEmpty || game_.FieldCount != 0) {
        RedrawField();
        response.showField = true;
    }
    RedrawStore();
    UpdateStatusCounts();
    // From here on, store layout changes report the store height.
    storeSized_ = true;
    response.storeHeight = StoreHeight();
    response.showStore = response.statusChanged = true;
    return response;
}

bool PlaySurface::PullGroupsOntoField()
{
    // Each linked group's bounding box is moved onto the field as a whole, so the members keep
    // their places relative to each other.
    const long long b = game_.PieceBoxSize();
    std::vector<char> seen(static_cast<std::size_t>(game_.FieldCount) + 1, 0);
    const auto claim = [&seen](int k) { return !std::exchange(seen[static_cast<std::size_t>(k)], 1); };
    std::vector<int> members;
    bool pulled = false;
    // seen marks records already walked, so each group is handled once.
    for (int start = 1; start <= game_.FieldCount; ++start) {
        if (seen[static_cast<std::size_t>(start)])
            continue;
        members.clear();
        ForEachLinked(game_, start, kLinkOrder, claim,
                      [&members](const LinkedStep& step) { members.push_back(step.record); });
        long long left = LLONG_MAX, top = LLONG_MAX, right = LLONG_MIN, bottom = LLONG_MIN;
        for (int k : members) {
            const long long x = game_.Field[k].X, y = game_.Field[k].Y;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + b);
            bottom = std::max(bottom, y + b);
        }
        // Example with a field width of 1000: a group spanning [-50, 90) moves by 50.
        const long long dx = ShiftOnto(left, right, GameState::kFieldWidth);
        const long long dy = ShiftOnto(top, bottom, GameState::kFieldHeight);
        if (dx == 0 && dy == 0)
            continue;
        pulled = true;
        for (int k : members) {
            FieldPiece& r = game_.Field[k];
            // The same shift is applied to each member through AddWrapped.
            r.X = AddWrapped(r.X, dx);
            r.Y = AddWrapped(r.Y, dy);
        }
    }
    return pulled;
}

SurfaceResponse PlaySurface::GameLoaded()
{
    // The game is set up as a replaced one first. The counts are updated again only when
    // SettleLoadedGame reports true.
    SurfaceResponse response = GameReplaced();
    if (SettleLoadedGame(game_))
        UpdateStatusCounts();
    return response;
}

}  // namespace tesselino
