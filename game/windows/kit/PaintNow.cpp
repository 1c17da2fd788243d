/*
 * Checks exposure through the widget's native window handle; a widget with no handle yet skips
 * that check and is repainted directly, returning true.
 */
#include "game/windows/kit/PaintNow.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

namespace tesselino {

bool PaintNow(QWidget* window)
{
    QWindow* handle = window->windowHandle();
    if (handle && !handle->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!handle->isExposed())
            return false;
    }
    window->repaint();
    return true;
}

}  // namespace tesselino
