#pragma once
// The store strip: the checkerboard tile, the waiting pieces drawn into
// StoreStripPicture, and the shape test of a click on it.
//
// The store has one row or more. Its pieces fill the rows column by column
// (slot n lies in column (n - 1) / rows, row (n - 1) % rows), so the scroll
// bar still moves sideways through them in store order; one row is the
// single strip of old. Positions inside the store are store pixels: a slot
// is b x b of them. At a zoom other than 1:1 (the store following the
// field's zoom) the strip shows them scaled as the field view does, and the
// scroll position stays in store pixels. On a scaled display the strip
// picture has device pixels: store pixels are drawn at the zoom times the
// display scale, while sizes, clicks and the scroll stay view pixels.
#include <cstdint>
#include <vector>

#include "game/engine/GameState.h"
#include "game/play/FieldViewScaler.h"
#include "game/play/PieceShapes.h"
#include "game/play/Zoom.h"

namespace tesselino {

class StoreStrip {
public:
    static constexpr std::uint32_t kDefaultGridColour1 = 12632256;  // Windows colour values
    static constexpr std::uint32_t kDefaultGridColour2 = 8421504;

    // DrawStoreTile: 80 x 80, grid colour 1 with 10-pixel squares of grid
    // colour 2 where square row + square column is even. Colours are Windows
    // colour values (red in the lowest byte).
    static void DrawStoreTile(GameState& game, std::uint32_t gridColour1, std::uint32_t gridColour2);

    // With edgesOnly the strip shows only the pieces with at least one
    // straight side, in store order; slot i then holds the i-th of them.
    void SetEdgesOnly(bool on) { edgesOnly_ = on; }
    bool edgesOnly() const { return edgesOnly_; }
    static bool IsEdgePiece(const GameState& game, int pieceNo);
    // The filter is on, pieces wait in the store, and none of them is an edge piece.
    bool EdgesDone(const GameState& game) const;

    void SetRows(int rows) { rows_ = rows < 1 ? 1 : rows; }
    int rows() const { return rows_; }
    void SetZoom(Zoom zoom) { zoom_ = zoom; }
    Zoom zoom() const { return zoom_; }
    // Device pixels per view pixel.
    void SetScale(Zoom scale) { scale_ = scale; }
    // Device pixels per store pixel.
    Zoom DrawZoom() const { return ZoomTimes(zoom_, scale_); }
    // The strip's height in view pixels for slots of side b.
    int Height(int b) const { return zoom_.ToViewCeil(rows_ * b); }
    // Store pixels a strip of width view pixels spans.
    int Span(int width) const { return zoom_.ToField(width); }

    // RedrawStore: sizes StoreStripPicture (32 bits per pixel) to the strip
    // (width x height view pixels, in device pixels) and draws the
    // checkerboard, following the scroll position, and while a game runs the
    // pieces of the slots in view.
    void Redraw(GameState& game, PieceShapes& shapes, int width, int height, int scroll);

    // The strip moved to scroll, nothing else changed: zoomed, only the
    // band that comes into view is drawn; otherwise as Redraw.
    void Scroll(GameState& game, PieceShapes& shapes, int width, int height, int scroll);

    // 0 .. b x columns - span, set by every repaint while a game runs.
    int scrollMax() const { return scrollMax_; }
    // The number of store pieces the strip shows.
    int ShownCount(const GameState& game) const;

    // The store position whose piece lies under strip point (px, py), or 0.
    int HitTest(const GameState& game, PieceShapes& shapes, int px, int py, int scroll) const;

private:
    // Store positions of the shown slots first .. last (1-based), clipped
    // to the shown pieces; all of them without the filter.
    void ShownPositions(const GameState& game, long long first, long long last, std::vector<int>& out) const;
    // Calls draw(piece, x, y) for every shown piece whose box meets the
    // store pixels [left, left + span) x [0, rows x b), in slot order, with
    // its box's place relative to left.
    template <class Draw>
    void ForEachPieceInView(const GameState& game, int scroll, int span, Draw&& draw);
    void UpdateScrollMax(const GameState& game, int width);
    // Zoomed, the strip shows a scroll position at a whole device pixel: the
    // multiple of the draw zoom's Den at or before it (less than a pixel away).
    int DrawnScroll(int scroll) const;
    // The strip from store pixel storeLeft on, at the draw zoom, into out.
    void RenderZoomed(GameState& game, PieceShapes& shapes, Picture& out, int storeLeft);
    // The checkerboard tile at device pixels (the game's own at scale 1).
    const Picture& DeviceTile(const GameState& game);

    bool edgesOnly_ = false;
    int rows_ = 1;
    Zoom zoom_{};
    Zoom scale_{};
    int scrollMax_ = 0;
    std::vector<int> positions_;
    // Zoomed: the pieces at store pixels, over black and as a mask over
    // white; what the strip picture shows (a scroll may move it).
    Picture image_, mask_, scaledImage_, scaledMask_, band_, tile_;
    bool drawn_ = false;
    int drawnScroll_ = 0;
    FieldViewScaler scaler_;
};

}  // namespace tesselino
