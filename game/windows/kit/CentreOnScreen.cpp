/*
 * Centres the window's frame on the usable area of its screen; if there is no screen at all, the
 * window stays where it is.
 */
#include "game/windows/kit/CentreOnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tesselino {

void CentreOnScreen(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // availableGeometry leaves out taskbars and docks, so the window is centred in the space that
    // is left.
    const QRect area = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    if (!window->isVisible())  // no frame yet: assume the client size
        frame = QRect(QPoint(0, 0), window->size());
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

}  // namespace tesselino
