/*
 * Paints a 6-pixel bar with a vertical resize cursor and turns left-button drags into onDrag
 * calls. Each call carries the pointer's y in the parent's coordinates. A press starts the drag;
 * every move and the final release report the position, and the release ends the drag.
 */
#include "game/windows/play/StoreRowsHandle.h"

#include <QMouseEvent>
#include <QPainter>

namespace tesselino {

StoreRowsHandle::StoreRowsHandle(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(kHeight);
    setCursor(Qt::SizeVerCursor);
    // paintEvent fills the whole rect, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StoreRowsHandle::paintEvent(QPaintEvent*)
{
    // A raised bar with a short grip in its middle, so it reads as something to pull.
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    painter.setPen(palette().light().color());
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(palette().dark().color());
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    const int middle = width() / 2;
    // Seven 2×2 dots, 4 px apart from middle - 12 to middle + 12, at y 2 of the 6-pixel bar.
    for (int dot = -3; dot <= 3; ++dot) {
        const int x = middle + dot * 4;
        painter.fillRect(x, 2, 2, 2, palette().dark());
    }
}

void StoreRowsHandle::mousePressEvent(QMouseEvent* event)
{
    // A press of any other button clears dragging_, so a right-click stops the reports.
    dragging_ = event->button() == Qt::LeftButton;
    event->accept();
}

void StoreRowsHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_ && onDrag)
        onDrag(mapToParent(event->position().toPoint()).y());
    event->accept();
}

void StoreRowsHandle::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The release reports the final position once more before dragging stops.
        if (dragging_ && onDrag)
            onDrag(mapToParent(event->position().toPoint()).y());
        dragging_ = false;
    }
    event->accept();
}

}  // namespace tesselino
