/*
 * Creates a dialog that carries only an object name and a caption.
 */
#include "game/play/ui/PendingWindow.h"

namespace tesselino {

PendingWindow::PendingWindow(const QString& objectName, const QString& caption, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
}

}  // namespace tesselino
