#include "widgets/TFloat.h"

#include "widgets/TTexturpanel.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace tesselino {

namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;

}  // namespace

TFloat::TFloat(QWidget* parent) : QWidget(parent), font_(QWidget::font())
{
    resize(17, 17);
    // Reachable with Tab, and then shown framed with a dotted focus rectangle.
    setFocusPolicy(Qt::TabFocus);
}

void TFloat::setBitmap(const QImage& picture)
{
    bitmap_ = picture;
    fitSize();
    repaint();
}

void TFloat::setBitmapInactive(const QImage& picture)
{
    bitmapInactive_ = picture;
    fitSize();
    repaint();
}

void TFloat::setBitmaps2x(const QImage& picture, const QImage& inactive)
{
    bitmap2x_ = picture;
    bitmapInactive2x_ = inactive;
    for (QImage* image : {&bitmap2x_, &bitmapInactive2x_})
        if (!image->isNull())
            image->setDevicePixelRatio(2);
    update();
}

void TFloat::setRand(bool on)
{
    rand_ = on;
    update();
}

void TFloat::setCaption1(const QString& caption)
{
    caption1_ = caption;
    fitSize();
    update();
}

void TFloat::setCaption2(const QString& caption)
{
    caption2_ = caption;
    fitSize();
    update();
}

void TFloat::setCaptionFont(const QFont& font)
{
    font_ = font;
    fitSize();
    update();
}

void TFloat::setFontColor(const QColor& colour)
{
    fontColor_ = colour;
    update();
}

void TFloat::setButtonEnabled(bool on)
{
    buttonEnabled_ = on;
    update();
}

// An empty line takes no height.
int TFloat::textHeight(const QString& text) const
{
    return text.isEmpty() ? 0 : QFontMetrics(font_).height();
}

QSize TFloat::contentSize() const
{
    const QFontMetrics metrics(font_);
    const int w =
        std::max({metrics.horizontalAdvance(caption1_), metrics.horizontalAdvance(caption2_), bitmap_.width()});
    return {w + 12, bitmap_.height() + textHeight(caption1_) + textHeight(caption2_) + 10};
}

void TFloat::fitSize()
{
    if (size() != contentSize())
        resize(contentSize());
}

QImage TFloat::render(qreal scale) const
{
    const QSize size = contentSize();
    const int W = size.width();
    const int H = size.height();
    // Drawn in the button's pixels, onto as many device pixels as it covers.
    const bool scaled = scale > 1;
    QImage image(scaled ? (QSizeF(size) * scale).toSize() : size, QImage::Format_ARGB32);
    if (scaled)
        image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    const bool framed = rand_ || showsFocus();
    if (framed) {
        // Rounded rectangles exclude their right and bottom edges.
        const std::pair<QColor, int> frames[] = {
            {Qt::black, 1}, {QColor(128, 128, 128), 2}, {QColor(192, 192, 192), 3}};
        painter.setBrush(Qt::white);
        for (const auto& [colour, inset] : frames) {
            painter.setPen(colour);
            painter.drawRoundedRect(QRect(inset, inset, W - 2 * inset, H - 2 * inset), 5, 5);
        }
    }
    const int b = framed ? 2 : 0;
    const QFontMetrics metrics(font_);
    const int h1 = textHeight(caption1_);
    const int h2 = textHeight(caption2_);
    // Crisp glyphs: soft edges would leave near-white halos around the mask.
    QFont crisp = font_;
    crisp.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(crisp);
    painter.setPen(fontColor_);
    painter.setBrush(Qt::NoBrush);
    auto drawLine = [&](const QString& text, int top) {
        if (!text.isEmpty())
            painter.drawText(QPoint(W / 2 + b - metrics.horizontalAdvance(text) / 2, top + metrics.ascent()), text);
    };
    drawLine(caption1_, H + b - h1 - h2 - 4);
    drawLine(caption2_, H + b - h2 - 4);

    const bool active = bitmapInactive_.width() == 0 || framed;
    const QImage& plain = active ? bitmap_ : bitmapInactive_;
    const QImage& large = active ? bitmap2x_ : bitmapInactive2x_;
    // The large picture takes the plain one's place and size.
    const QImage& picture = scaled && !large.isNull() ? large : plain;
    if (!picture.isNull())
        painter.drawImage(W / 2 + b - plain.width() / 2 + 1, b + 7, picture);
    if (showsFocus()) {
        QPen dotted(Qt::black, 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.drawRect(QRect(5, 5, W - 11, H - 11));
    }
    painter.end();

    // White is the mask colour; a disabled button is blended half with the
    // highlight colour.
    const QColor highlight = palette().color(QPalette::Highlight);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] == kWhite) {
                row[x] = 0;
            } else if (!buttonEnabled_) {
                row[x] = qRgb((qRed(row[x]) + highlight.red()) / 2, (qGreen(row[x]) + highlight.green()) / 2,
                              (qBlue(row[x]) + highlight.blue()) / 2);
            }
        }
    }
    return image;
}

void TFloat::paintEvent(QPaintEvent*)
{
    fitSize();
    QPainter painter(this);
    painter.drawImage(0, 0, render(devicePixelRatioF()));
}

void TFloat::enterEvent(QEnterEvent*)
{
    if (!buttonEnabled_)
        return;
    rand_ = true;
    update();
}

void TFloat::leaveEvent(QEvent*)
{
    if (!buttonEnabled_)
        return;
    rand_ = false;
    update();
}

// A modal window that opens over the button takes the mouse without a leave
// event: the frame would stay until the pointer came back and left again.
void TFloat::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (window() == window_)
        return;
    if (window_)
        window_->removeEventFilter(this);
    window_ = window();
    window_->installEventFilter(this);
}

bool TFloat::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::WindowBlocked && rand_) {
        rand_ = false;
        update();
    }
    return QWidget::eventFilter(watched, event);
}

// The focus is shown only to those who move it with the keyboard. A window
// that becomes active gives the focus back where it was, or to the first
// button when none had it: that keeps whether it was shown.
void TFloat::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        keyboardFocus_ = true;
    else if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        keyboardFocus_ = false;
    update();
}

void TFloat::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        keyboardFocus_ = false;
    update();
}

void TFloat::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && buttonEnabled_ && showsFocus()) {
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFloat::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    if (std::exchange(keyboardFocus_, false))
        update();
}

void TFloat::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click && buttonEnabled_)
        emit clicked();
}

}  // namespace tesselino
