#pragma once
class QWidget;

namespace tesselino {

// Paints a window at once, from inside long work that does not return to the
// event loop. A window that was only just shown is first given the chance to
// appear on screen (window-system events only; no input is handled).
void PaintNow(QWidget* window);

}  // namespace tesselino
