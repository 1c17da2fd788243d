#include "game/play/FinishedView.h"

#include "game/engine/GameState.h"

#include <algorithm>
#include <climits>

namespace tesselino {

Rect FinishedPictureRect(const GameState& game)
{
    if (game.FieldCount <= 0)
        return {};
    const int m = game.PieceMargin(), s = game.SegmentSize;
    Rect r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int i = 1; i <= game.FieldCount; ++i) {
        const FieldPiece& f = game.Field[i];
        r.left = std::min(r.left, f.X + m);
        r.top = std::min(r.top, f.Y + m);
        r.right = std::max(r.right, f.X + m + s);
        r.bottom = std::max(r.bottom, f.Y + m + s);
    }
    return r.intersected({0, 0, GameState::FieldWidth, GameState::FieldHeight});
}

FieldView CentredView(const Rect& picture, int viewWidth, int viewHeight, int fieldWidth, int fieldHeight)
{
    FieldView view;
    if (picture.empty() || viewWidth <= 0 || viewHeight <= 0)
        return view;
    view.zoom = ZoomToFit(viewWidth, viewHeight, picture.width(), picture.height());
    // A small picture stays at its own size: enlarged it would only blur.
    if (view.zoom.Num > view.zoom.Den)
        view.zoom = {1, 1};
    const int spanX = -view.zoom.ToField(-viewWidth), spanY = -view.zoom.ToField(-viewHeight);
    const int centreX = (picture.left + picture.right) / 2, centreY = (picture.top + picture.bottom) / 2;
    view.scroll.x = std::clamp(centreX - spanX / 2, 0, std::max(0, fieldWidth - spanX));
    view.scroll.y = std::clamp(centreY - spanY / 2, 0, std::max(0, fieldHeight - spanY));
    return view;
}

}  // namespace tesselino
