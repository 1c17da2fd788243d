/*
 * Paints the strip into an image and copies that to the widget: first the background, plain or in
 * darkening bands, then the caption rotated to read upwards. The widget's width follows the
 * rotated font's line height and is set again on each resize and paint. A left press and release
 * inside it emit clicked().
 */
#include "widgets/TLabel90.h"

#include "widgets/KitFont.h"

#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tesselino {

namespace {

constexpr int kMaxBands = 64;

int roundEven(double v)
{
    // Rounds in the current mode, which by default sends halves to even: 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

TLabel90::TLabel90(QWidget* parent) : QWidget(parent), font_(kitFont(24))
{
    // Every pixel comes from our own picture: no erase, no flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(17, 17);
}

void TLabel90::setCaptionFont(const QFont& font)
{
    font_ = font;
    fitWidth();
    update();
}

void TLabel90::setFontColor(const QColor& colour)
{
    fontColor_ = colour;
    update();
}

void TLabel90::setBgColor(const QColor& colour)
{
    bgColor_ = colour;
    update();
}

void TLabel90::setStil(tstil style)
{
    stil_ = style;
    update();
}

void TLabel90::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void TLabel90::setAniniation(bool on)
{
    aniniation_ = on;
    update();
}

QFont TLabel90::rotatedFont() const
{
    // Only the family is taken from the caption font; the weight is always extra light.
    QFont font(font_.family());
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::ExtraLight);
    // The largest pixel size whose cell (ascent + descent) fits the wanted height.
    const int cell = std::max(1, static_cast<int>(font_.pointSizeF() > 0 ? font_.pointSizeF() : font_.pixelSize()));
    // Walks down from the wanted size: for 24, the first pixel size whose line height is at most
    // 24 wins, or 1 when none fits.
    int pixels = cell;
    for (; pixels > 1; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).height() <= cell)
            break;
    }
    font.setPixelSize(pixels);
    return font;
}

void TLabel90::fitWidth()
{
    const int width = QFontMetrics(rotatedFont()).height();
    // The resize this can cause comes back here through resizeEvent and then finds nothing to
    // change.
    if (minimumWidth() != width || maximumWidth() != width)
        setFixedWidth(width);
}

QColor TLabel90::bandColour(const QColor& start, int d, int c)
{
    // Each channel fades linearly toward 0: for 128 with c = 64, band 0 keeps 128 and band 32 gets
    // 64.
    auto channel = [&](int from) { return roundEven((0.0 - from) / c * d + from); };
    return QColor(channel(start.red()), channel(start.green()), channel(start.blue()));
}

int TLabel90::bandEdge(int height, int d, int c)
{
    // Band d's bottom is band d + 1's top, so bands meet without gaps: with 100 rows and 33 bands,
    // band 1 starts at row 3.
    return roundEven(static_cast<double>(height) / c * d);
}

void TLabel90::paintBackground(QImage& image) const
{
    const int w = image.width();
    const int h = image.height();
    // The gradient needs a screen colour depth above 8 bits; otherwise the plain colour is used.
    const bool gradient = aniniation_ && depth() > 8;
    if (!gradient) {
        image.fill(bgColor_);
        return;
    }
    const int c = std::min(h / 3, kMaxBands);
    QPainter painter(&image);
    for (int d = 0; d < c; ++d) {
        const int top = bandEdge(h, d, c);
        const int bottom = bandEdge(h, d + 1, c);
        painter.fillRect(QRect(0, top, w, bottom - top), bandColour(bgColor_, d, c));
    }
}

QImage TLabel90::render(int height)
{
    // An empty caption is replaced for good by the object name.
    if (caption_.isEmpty())
        caption_ = objectName();
    const QFont font = rotatedFont();
    const QFontMetrics metrics(font);
    const int w = metrics.height();
    const int h = std::max(height, 1);
    // Pixels no band covers (a strip under 3 pixels) stay as the picture was
    // made: black, like a fresh bitmap.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    paintBackground(image);

    const int textWidth = metrics.horizontalAdvance(caption_);
    int top = h;
    // The text runs upwards from row top: with h = 200 and text 80 wide, Center gives 140,
    // covering rows 60 to 140, and sTop ends the text at row 0.
    switch (stil_) {
    case Center: top = textWidth / 2 + h / 2; break;
    case Bottom: top = h; break;
    case sTop: top = textWidth; break;
    }
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(fontColor_);
    // Upwards: the cell's top edge lies on x = 0, the text starts at y = top.
    painter.translate(0, top);
    painter.rotate(-90);
    painter.drawText(QPointF(0, metrics.ascent()), caption_);
    return image;
}

void TLabel90::resizeEvent(QResizeEvent*)
{
    fitWidth();
}

void TLabel90::paintEvent(QPaintEvent*)
{
    fitWidth();
    const QImage image = render(height());
    QPainter painter(this);
    painter.drawImage(0, 0, image);
    // Only while a new width is on its way can the widget be wider than the picture.
    if (width() > image.width())
        painter.fillRect(image.width(), 0, width() - image.width(), height(), Qt::black);
}

void TLabel90::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void TLabel90::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}

}  // namespace tesselino
