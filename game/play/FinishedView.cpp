/*
 * Finds the rectangle the finished picture covers on the field and can shift every record so that
 * this rectangle is centred on the field. It also picks a zoom and scroll that show such a
 * rectangle centred in a view. CentrePictureOnField relies on FinishedPictureRect, and CentredView
 * takes such a rectangle.
 */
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
    // Starting crossed lets the first record set every side. Each record adds its cell of side s,
    // which lies m pixels in from the record's position.
    Rect r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int i = 1; i <= game.FieldCount; ++i) {
        const int x = game.Field[i].X, y = game.Field[i].Y;
        r.left = std::min(r.left, x + m);
        r.top = std::min(r.top, y + m);
        r.right = std::max(r.right, x + m + s);
        r.bottom = std::max(r.bottom, y + m + s);
    }
    return r.intersected({0, 0, GameState::kFieldWidth, GameState::kFieldHeight});
}

bool CentrePictureOnField(GameState& game)
{
    const Rect picture = FinishedPictureRect(game);
    if (picture.empty())
        return false;
    // Centres are integer midpoints. Example: a picture from 100 to 301 has centre 200, so if
    // kFieldWidth were 1000 the records would move by 300.
    const int dx = GameState::kFieldWidth / 2 - (picture.left + picture.right) / 2;
    const int dy = GameState::kFieldHeight / 2 - (picture.top + picture.bottom) / 2;
    if (dx == 0 && dy == 0)
        return false;
    for (int i = 1; i <= game.FieldCount; ++i) {
        FieldPiece& f = game.Field[i];
        f.X = f.X + dx;
        f.Y = f.Y + dy;
    }
    return true;
}

FieldView CentredView(const Rect& picture, int viewWidth, int viewHeight)
{
    FieldView view;
    if (picture.empty() || viewWidth <= 0 || viewHeight <= 0)
        return view;
    view.zoom = ZoomToFit(viewWidth, viewHeight, picture.width(), picture.height());
    // A small picture stays at its own size: enlarged it would only blur.
    if (view.zoom.Num > view.zoom.Den)
        view.zoom = {1, 1};
    // spanX and spanY are the field pixels the view covers at this zoom; half of each is taken
    // from the picture's centre so that the centre lands in the middle of the view.
    const int spanX = -view.zoom.ToField(-viewWidth), spanY = -view.zoom.ToField(-viewHeight);
    view.scroll.x = (picture.left + picture.right) / 2 - spanX / 2;
    view.scroll.y = (picture.top + picture.bottom) / 2 - spanY / 2;
    return view;
}

}  // namespace tesselino
