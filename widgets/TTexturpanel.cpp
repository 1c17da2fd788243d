/*
 * Builds the panel's picture in a cached image and copies it to the screen. The picture is made of
 * texture tiles that overlap by one pixel, then an optional frame, then the centred caption.
 * render sizes the cache to the widget's device pixels at the given scale and reuses it while the
 * size and ratio stay the same; paintEvent passes the screen's device pixel ratio. A left press
 * and release inside the panel raise clicked, and a left double click raises doubleClicked.
 */
#include "widgets/TTexturpanel.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace tesselino {

TTexturpanel::TTexturpanel(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TTexturpanel::setTexturbild(const QImage& picture)
{
    texturbild_ = picture;
    repaint();
}

void TTexturpanel::setTexturbild2x(const QImage& picture)
{
    texturbild2x_ = picture;
    if (!texturbild2x_.isNull())
        texturbild2x_.setDevicePixelRatio(2);
    update();
}

void TTexturpanel::setRand(bool on)
{
    rand_ = on;
    repaint();
}

void TTexturpanel::setRanddicke(int width)
{
    // Values outside 1 to 30, such as 0 or 31, become 1.
    randdicke_ = (width >= 1 && width <= 30) ? width : 1;
    repaint();
}

void TTexturpanel::setRandFarbe(const QColor& colour)
{
    randFarbe_ = colour;
    repaint();
}

void TTexturpanel::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

QList<int> TTexturpanel::tileOrigins(int extent, int tile)
{
    QList<int> origins;
    // A tile under 2 pixels would give a step of zero, so no origins are returned. With extent 10
    // and tile 4 the step is 3, giving origins 0, 3, 6 and 9.
    if (tile < 2)
        return origins;
    for (int at = 0; at <= extent; at += tile - 1)
        origins.append(at);
    return origins;
}

QImage TTexturpanel::render(qreal scale)
{
    const int w = width();
    const int h = height();
    const bool scaled = scale > 1;
    const QSize pixels = scaled ? (QSizeF(size()) * scale).toSize() : size();
    // The cache is rebuilt only when its pixel size or device pixel ratio differs from what this
    // scale needs.
    if (bitmap_.size() != pixels || bitmap_.devicePixelRatio() != (scaled ? scale : 1)) {
        // A fresh picture starts in the panel's colour; without a texture the
        // frame and caption are drawn on it.
        bitmap_ = QImage(pixels, QImage::Format_RGB32);
        if (scaled)
            bitmap_.setDevicePixelRatio(scale);
        bitmap_.fill(palette().color(QPalette::Window));
    }
    if (bitmap_.isNull())
        return bitmap_;
    QPainter painter(&bitmap_);
    if (!texturbild_.isNull()) {
        // The large tile takes the plain one's place and size.
        const QImage& tile = scaled && !texturbild2x_.isNull() ? texturbild2x_ : texturbild_;
        // Smoothing is on only when the chosen tile's own ratio doesn't match the scale, for
        // example the 2x tile on a 1.5 screen or the plain tile on any scaled screen.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, scaled && scale != tile.devicePixelRatio());
        // Origins come from the plain tile's size in logical pixels; the 2x tile, with ratio 2,
        // covers the same logical area.
        const QList<int> columns = tileOrigins(w, texturbild_.width());
        for (int y : tileOrigins(h, texturbild_.height()))
            for (int x : columns)
                painter.drawImage(x, y, tile);
    }
    painter.setBrush(Qt::NoBrush);
    if (rand_) {
        QPen pen(randFarbe_, randdicke_);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        // The pen is centred on the outline, as wide pens are.
        painter.drawRect(QRectF(0, 0, w - 1, h - 1).translated(randdicke_ % 2 ? 0.0 : 0.5, randdicke_ % 2 ? 0.0 : 0.5));
    }
    if (!caption_.isEmpty()) {
        const QFontMetrics metrics(font());
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        // Integer halves centre the caption box, and the baseline sits one ascent below the top of
        // that box.
        const int x = w / 2 - metrics.horizontalAdvance(caption_) / 2;
        const int y = h / 2 - metrics.height() / 2;
        painter.drawText(QPoint(x, y + metrics.ascent()), caption_);
    }
    return bitmap_;
}

void TTexturpanel::paintEvent(QPaintEvent*)
{
    const QImage image = render(devicePixelRatioF());
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

void TTexturpanel::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void TTexturpanel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}

void TTexturpanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

}  // namespace tesselino
