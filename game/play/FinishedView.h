#pragma once
// Showing a finished puzzle whole: the picture moved to the middle of the
// field, and the view (zoom and scroll position) that shows all of it,
// centred.
#include "game/play/Zoom.h"
#include "platform/Geometry.h"

namespace tesselino {

class GameState;

// The cells of every piece on the field, as one rectangle of field pixels
// (the pieces' tabs reach inward only, so nothing of the picture lies
// outside), cut to the field. Empty without field records.
Rect FinishedPictureRect(const GameState& game);

// Moves every field record by one amount so that the picture's centre is
// the field's centre: wherever the player built it, a view can then centre
// it. True when anything moved; the field picture must then be redrawn.
bool CentrePictureOnField(GameState& game);

struct FieldView {
    Zoom zoom;
    Point scroll;
};

// The largest zoom up to 100 % that shows the picture whole in a view of
// that size, and the scroll position that puts the picture's centre in the
// view's centre. The view keeps the position within the field's range.
FieldView CentredView(const Rect& picture, int viewWidth, int viewHeight);

}  // namespace tesselino
