#include "game/engine/ui/PaintNow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace tesselino {

void PaintNow(QWidget* window)
{
    QWindow* handle = window->windowHandle();
    if (handle && !handle->isExposed()) {
        // The window manager maps a new window asynchronously; wait for that
        // briefly so that the first report is visible, not the second.
        QElapsedTimer waited;
        waited.start();
        while (!handle->isExposed() && waited.elapsed() < 300) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            QThread::msleep(5);
        }
    }
    window->repaint();
}

}  // namespace tesselino
