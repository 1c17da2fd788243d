#pragma once
// The play surface of the main window, without the window: the field and
// its view, the store strip, dragging, joining, completion and the status
// texts. It draws into the pictures of the GameState it is given and tells
// the window what to do through a SurfaceResponse; the window forwards
// events and copies pixels, nothing more.
//
// How a window uses it:
// - At start: SetGridColours, SetBackgroundPath and SetSnapTolerance from the
//   settings, then CreatePictures(). Report the paint boxes' sizes with
//   SetFieldViewSize and SetStoreViewSize whenever they change, and the
//   scroll bars' positions with SetFieldScroll and SetStoreScroll whenever
//   they change (each asks for a repaint in its response).
// - Paint events: at 100 % and display scale 1 feldPaintBox copies
//   FieldViewRect() of FieldPicture to (0, 0), otherwise ViewPicture() to
//   (0, 0); teilePaintBox copies StoreStripPicture to (0, 0). Both pictures
//   are in device pixels: report the display scale with SetDisplayScale.
// - Zoom: SetZoom; the scroll positions stay field coordinates, mouse
//   points stay paint box (view) coordinates.
// - Mouse events: feldPaintBoxMouseDown/Move/Up and teilePaintBoxMouseDown
//   with the point in paint box coordinates and the current scroll
//   positions. The strip needs no move or release events.
// - The popup menu's and the "Ansicht" menu's commands: ReturnPopupPiece,
//   ReturnSinglePiecesFromPopup, ReturnSinglePiecesFromMenu.
// - The abort command, once the player confirmed: AbortGame().
// - A new game or a load: call EndCarry() before the tables change, then
//   GameReplaced(true) (new game) or GameLoaded() (load) once the tables and
//   PieceSheet are ready.
// - The 800 ms timer: ClockTick(), then write panel 3 from StatusPanel(3).
// Carry out every response in the order its members are declared.
#include <cstdint>
#include <string>
#include <vector>

#include "game/engine/GameState.h"
#include "game/play/DragSprite.h"
#include "game/play/FieldBackground.h"
#include "game/play/FieldPainter.h"
#include "game/play/FieldViewScaler.h"
#include "game/play/GroupRegions.h"
#include "game/play/LooseOutlines.h"
#include "game/play/PieceShapes.h"
#include "game/play/StatusPanels.h"
#include "game/play/StoreStrip.h"
#include "game/play/SurfaceResponse.h"
#include "game/play/Zoom.h"

namespace tesselino {

enum class MouseButton { Left, Right, Middle };
enum class MouseMode { None, Drag, Scroll };
// Keys that scroll the field view.
enum class FieldKey { Left, Right, Up, Down, PageUp, PageDown, Home, End };

class PlaySurface {
public:
    static constexpr int kDefaultSnapTolerance = 25;

    // tracer gives the pixel shape of a piece; tests may pass simpler shapes.
    explicit PlaySurface(GameState& game, PieceShapes::Tracer tracer = PieceShapes::OutlineShape);

    // Settings. Grid colours are Windows colour values; setting them redraws
    // the store tile (DrawStoreTile) but not the strip.
    void SetSnapTolerance(int pixels) { snapTolerance_ = pixels; }
    int SnapTolerance() const { return snapTolerance_; }
    void SetBackgroundPath(std::string path) { background_.SetPath(std::move(path)); }
    const std::string& BackgroundPath() const { return background_.path(); }
    void SetGridColours(std::uint32_t gridColour1, std::uint32_t gridColour2);

    // Creates FieldPicture, DragUnder and StoreTile and paints them: the
    // checkerboard and the background over the whole field.
    void CreatePictures();

    // The field view: size of feldPaintBox and the scroll positions, which
    // are field coordinates of the view's top-left corner in min .. max. On
    // an axis where the view spans more than the field, min = max < 0: the
    // field lies in the middle of the view.
    SurfaceResponse SetFieldViewSize(int width, int height);
    SurfaceResponse SetFieldScroll(int x, int y);
    Point FieldScroll() const { return fieldScroll_; }
    Point FieldScrollMin() const;
    Point FieldScrollMax() const;
    // ShowField: the rectangle of FieldPicture the view shows (at 100 %:
    // to copy to the paint box at (0, 0)); never larger than the field.
    Rect FieldViewRect() const;

    // The zoom of the field view. keep is a paint box point whose field
    // point stays under it (default: the view's centre); a carried group
    // stays under the pointer, as with every change of the scroll
    // positions. The scroll
    // positions in the response are the new ones; the ranges follow
    // FieldScrollMax().
    SurfaceResponse SetZoom(Zoom zoom, std::optional<Point> keep = std::nullopt);
    Zoom CurrentZoom() const { return zoom_; }
    // The view as it looks at a zoom other than 100 % or on a scaled
    // display: the paint box's size in device pixels, brought up to date
    // with every change of the field since the last call.
    const Picture& ViewPicture();
    // Device pixels per paint box pixel (DisplayScaleOf the window's ratio).
    // The field view and the store are drawn at device pixels, smoothly
    // enlarged where a field pixel covers more than one; mouse points,
    // sizes and scroll positions stay paint box pixels. Redraws the store.
    SurfaceResponse SetDisplayScale(Zoom scale);
    Zoom DisplayScale() const { return scale_; }
    // Device pixels per field pixel: the zoom at the display scale.
    Zoom DrawZoom() const { return ZoomTimes(zoom_, scale_); }
    // Field pixels the view spans at the current zoom.
    Point FieldViewSpan() const;

    // Scrolling other than by the scroll bars: by view pixels (the wheel,
    // the edge of the view while carrying), and by keys (arrows by
    // kArrowStep view pixels, pages as the scroll bars' large step, Home
    // and End to the top left and the bottom right). Carried groups stay
    // under the pointer.
    static constexpr int kArrowStep = 40;
    SurfaceResponse ScrollFieldBy(int viewDx, int viewDy);
    SurfaceResponse ScrollFieldByKey(FieldKey key);
    // While a group is carried with the pointer within kEdgeZone view
    // pixels of the view's edge (or beyond it): view pixels to scroll by on
    // each tick of the window's timer, faster nearer the edge; (0, 0) else.
    static constexpr int kEdgeZone = 32;
    Point EdgeScrollStep() const;

    // The store strip: size of teilePaintBox and the strip scroll position.
    SurfaceResponse SetStoreViewSize(int width, int height);
    SurfaceResponse SetStoreScroll(int position);
    // "Nur Randteile im Lager": the strip shows only pieces with a straight
    // side, and status panel 0 how many of the store's pieces it shows.
    SurfaceResponse SetEdgePiecesOnly(bool on);
    bool EdgePiecesOnly() const { return strip_.edgesOnly(); }
    // The edge filter is on and no edge piece is left in the store: the
    // window says so in the strip and a click there turns the filter off.
    bool StoreEdgesDone() const { return strip_.EdgesDone(game_); }
    int StoreScrollMax() const { return strip_.scrollMax(); }
    // The store's rows (1 is the single strip), and whether its pieces are
    // drawn at the field's zoom. Both ask for the strip's new height once a
    // game gave the strip its slot size.
    SurfaceResponse SetStoreRows(int rows);
    int StoreRows() const { return strip_.rows(); }
    SurfaceResponse SetStoreZoomed(bool on);
    bool StoreZoomed() const { return storeZoomed_; }
    // The strip's height for its rows and zoom; the most rows whose height
    // is at most maxHeight (at least 1); store pixels a strip of the given
    // width spans (its scroll positions are store pixels at every zoom).
    int StoreHeight() const { return strip_.Height(game_.PieceBoxSize()); }
    int StoreRowsFitting(int maxHeight) const;
    int StoreSpan(int width) const { return strip_.Span(width); }

    // "Lose Teile hervorheben": pieces of the field that belong to no group
    // get a thin rim in FieldPicture; switching repaints the whole field.
    SurfaceResponse SetOutlineLoosePieces(bool on);
    bool OutlineLoosePieces() const { return outlines_.on(); }

    // A join flashes the outline of the joined group for kFlashMs (the
    // response's flash): the window draws FlashRects() over the field view
    // until its timer calls EndFlash(). A new join replaces the outline; a
    // pick-up, a new game, a load and the abort end it.
    static constexpr int kFlashMs = 300;
    static constexpr std::uint32_t kFlashColour = 0xFFFFFF;
    bool Flashing() const { return !flash_.empty(); }
    // The outline's pixels in field coordinates.
    const Region& FlashOutline() const { return flash_; }
    // The outline as rectangles of device pixels, at the current zoom,
    // scroll and display scale.
    std::vector<Rect> FlashRects() const;
    void EndFlash() { flash_.clear(); }

    // Mouse events of the field, at paint box point (x, y) with the field
    // scrolled to (sx, sy).
    SurfaceResponse feldPaintBoxMouseDown(MouseButton button, int x, int y, int sx, int sy);
    SurfaceResponse feldPaintBoxMouseMove(int x, int y, int sx, int sy);
    SurfaceResponse feldPaintBoxMouseUp(MouseButton button, int x, int y, int sx, int sy);
    // A press on the store strip at paint box point (x, y), the strip
    // scrolled to scroll. Takes the piece under the point into the hand.
    SurfaceResponse teilePaintBoxMouseDown(MouseButton button, int x, int y, int scroll);

    // "Dieses Teil zurück ins &Lager" of the popup menu.
    SurfaceResponse ReturnPopupPiece();
    // "Alle &Einzelteile zurück ins Lager" of the popup menu.
    SurfaceResponse ReturnSinglePiecesFromPopup();
    // "Alle Einzelteile zurück ins Lager" of the menu "&Ansicht".
    SurfaceResponse ReturnSinglePiecesFromMenu();

    // The abort command after the player confirmed it.
    SurfaceResponse AbortGame();
    // Ends any carry: the sprite leaves the field picture and the carried
    // group lies where its records say again. Idempotent.
    void EndCarry();
    // A new game or a load filled the tables: forgets the old game's shapes
    // and carry, repaints field and strip, refreshes the status texts and
    // asks for the strip height. Groups reaching beyond the field are moved
    // onto it (pulledOntoField). A new game empties and shows the field
    // before its pieces are cut; fieldShownEmpty then spares redrawing the
    // whole field a second time.
    SurfaceResponse GameReplaced(bool fieldShownEmpty = false);
    // GameReplaced for a loaded game, which counts as finished (its clock
    // frozen at the saved play time) when its pieces already form one group.
    SurfaceResponse GameLoaded();

    // The repaint operations, for the commands that need them directly.
    void RedrawField() { painter_.RedrawField(); }
    void RedrawStore();
    void UpdateStatusCounts();
    bool IsPuzzleComplete();
    void DrawStoreTile();

    // The 800 ms clock: panel 3 shows "Zeit: " and the play time while a
    // game runs, and is empty otherwise.
    void ClockTick();

    // Status panel texts 0..3 (UTF-8). Panel 2 shows the share laid ("63 %
    // gelegt") until the game is finished.
    const std::string& StatusPanel(int panel) const { return status_[panel]; }

    // Mouse state, for the window's needs and for tests.
    MouseMode CurrentMouseMode() const { return mouseMode_; }
    int CarriedPiece() const { return carriedPiece_; }
    bool DropArmed() const { return dropArmed_; }
    int PopupPiece() const { return popupPiece_; }
    const DragSprite& Sprite() const { return sprite_; }
    const GroupRegions& Groups() const { return groups_; }

    // HitTestField: the topmost record whose shape covers field point
    // (px, py), or 0.
    int HitTestField(int px, int py);

private:
    Point ClampScroll(long long x, long long y) const;
    // The scroll position moved by view pixels; what falls short of a whole
    // field pixel is kept for the next move, so steps add up exactly.
    Point PannedBy(long long viewDx, long long viewDy);
    // Paint box point to its offset in field pixels from the view's corner.
    Point ToField(int x, int y) const { return {zoom_.ToField(x), zoom_.ToField(y)}; }
    // Field point for the centre of a piece taken from the store.
    Point StoreLanding() const;
    // Moves every group that reaches beyond the field onto it; true if any moved.
    bool PullGroupsOntoField();
    void TakeIntoHand(int record, int grabX, int grabY);
    // Shows the carried group under the pointer again after the view moved.
    void FollowPointer();
    SurfaceResponse Drop(int x, int y, int sx, int sy);
    // The sprite shows record k's group of that many members just where it
    // lies after the drop, and nothing joined it.
    bool ShownWhereDropped(int k, int members) const;
    // The end of a drop of record k: flash, status, completion.
    SurfaceResponse Dropped(int k, bool joined);
    std::vector<char> CarriedRecords() const;
    void KeepOutOfRepair(const std::vector<char>& carried);
    // RedrawMark on every single piece not in the hand; returns the carried records.
    std::vector<char> MarkSinglePieces();
    // The three return commands after choosing their pieces: the records
    // marked with RedrawMark go back to the store; the field is repaired
    // where they lay, or drawn anew in record order.
    enum class FieldRepaint { MarkedPieces, Whole };
    SurfaceResponse ReturnMarkedPieces(const std::vector<char>& carried, FieldRepaint repaint);
    // Redraws the strip after its rows or zoom changed, asking for its height.
    SurfaceResponse StoreLayoutChanged();
    bool CarryIsStale() const;
    // The field anew, the piece in the hand staying in the hand.
    void RepaintWholeField();
    // The outline of record k's group, to flash.
    void StartFlash(int k);

    GameState& game_;
    PieceShapes shapes_;
    GroupRegions groups_;
    FieldBackground background_;
    LooseOutlines outlines_;
    FieldPainter painter_;
    StoreStrip strip_;
    DragSprite sprite_;
    StatusPanels status_;

    int snapTolerance_ = kDefaultSnapTolerance;
    std::uint32_t gridColour1_ = StoreStrip::kDefaultGridColour1;
    std::uint32_t gridColour2_ = StoreStrip::kDefaultGridColour2;

    Point fieldView_{};
    Point fieldScroll_{};
    Zoom zoom_{};
    Zoom scale_{};
    FieldViewScaler scaler_;
    Picture viewPicture_;
    bool viewStale_ = true;
    Zoom viewZoom_{};  // the draw zoom the view picture was drawn at
    Point viewScroll_{};
    Point storeView_{};
    int storeScroll_ = 0;
    bool storeZoomed_ = false;
    bool storeSized_ = false;  // a game set the strip's slot size

    MouseMode mouseMode_ = MouseMode::None;
    int carriedPiece_ = 0;
    bool dropArmed_ = false;
    bool movedSinceDown_ = false;
    Point scrollAnchor_{};
    Point pointer_{};       // paint box point of the last mouse event on the field
    bool panning_ = false;  // a left drag that began on the empty field moves the view
    Point panFrom_{};
    struct {
        long long x = 0, y = 0;
    } panRest_;  // a pan not yet made, in 1/Num field pixels
    int popupPiece_ = 0;
    Region flash_;
};

}  // namespace tesselino
