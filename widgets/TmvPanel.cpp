/*
 * Either paints a bevelled panel with a centred caption or, with Zeichnen off, passes its painter
 * to onPaint and draws nothing itself. The opaque-paint attribute follows Zeichnen: it is set in
 * the constructor and again on each change.
 */
#include "widgets/TmvPanel.h"

#include <QPainter>

#include <algorithm>

namespace tesselino {

TmvPanel::TmvPanel(QWidget* parent) : QWidget(parent)
{
    applyPaintMode();
}

void TmvPanel::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void TmvPanel::setZeichnen(bool on)
{
    zeichnen_ = on;
    applyPaintMode();
    update();
}

void TmvPanel::setBevelInner(BevelCut cut)
{
    bevelInner_ = cut;
    update();
}

void TmvPanel::setBevelOuter(BevelCut cut)
{
    bevelOuter_ = cut;
    update();
}

void TmvPanel::setBevelWidth(int width)
{
    // Widths under 1 are raised to 1.
    bevelWidth_ = std::max(width, 1);
    update();
}

void TmvPanel::applyPaintMode()
{
    // Without own painting nothing may erase what the owner drew.
    setAttribute(Qt::WA_OpaquePaintEvent, !zeichnen_);
}

void TmvPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The painter exists only for the duration of this emit, so connected slots must paint before
    // returning.
    if (!zeichnen_) {
        emit onPaint(this, painter);
        return;
    }
    QRect area = rect();
    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    // The outer bevel is drawn before the inner one, both with the same width; the face is then
    // filled with the window colour over area after both calls.
    drawBevel(painter, area, bevelOuter_, bevelWidth_, light, shadow);
    drawBevel(painter, area, bevelInner_, bevelWidth_, light, shadow);
    painter.fillRect(area, palette().color(QPalette::Window));
    if (!caption_.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, caption_);
    }
}

}  // namespace tesselino
