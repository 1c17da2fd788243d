#pragma once
class QWidget;

namespace tesselino {

// Paints a window at once, from inside long work that does not return to the
// event loop. A window that was only just shown may not be on screen yet:
// it gets one pass of window-system events (no input is handled), and when
// it is still not there nothing is painted and false comes back, so the
// caller can try again later instead of waiting for the window manager.
bool PaintNow(QWidget* window);

}  // namespace tesselino
