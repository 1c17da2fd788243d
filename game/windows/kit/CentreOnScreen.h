#pragma once
class QWidget;

namespace tesselino {

// Moves a top-level window to the middle of the screen it is on (or of the
// primary screen), frame included.
void CentreOnScreen(QWidget* window);

}  // namespace tesselino
