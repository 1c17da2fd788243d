#include "game/windows/kit/PaintBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace tesselino {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    // Moves are reported with no button held too: a carried piece follows the mouse.
    setMouseTracking(true);
}

void PaintBox::paintEvent(QPaintEvent*)
{
    if (!onPaint)
        return;
    QPainter painter(this);
    onPaint(painter);
}

void PaintBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (onResize)
        onResize(width(), height());
}

void PaintBox::mousePressEvent(QMouseEvent* event)
{
    if (onMouseDown)
        onMouseDown(event->button(), event->position().toPoint().x(), event->position().toPoint().y());
}

void PaintBox::mouseMoveEvent(QMouseEvent* event)
{
    if (onMouseMove)
        onMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (onMouseUp)
        onMouseUp(event->button(), event->position().toPoint().x(), event->position().toPoint().y());
}

// A second press that comes quickly is still a press: pieces are picked up
// and put down by clicks.
void PaintBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void PaintBox::wheelEvent(QWheelEvent* event)
{
    if (onWheel && onWheel(*event))
        event->accept();
    else
        event->ignore();
}

void PaintBox::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (onLeave)
        onLeave();
}

}  // namespace tesselino
