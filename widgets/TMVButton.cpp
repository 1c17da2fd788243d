/*
 * Draws a bevelled push button into an image on each paint and turns mouse, Space and window keys
 * into clicked(). Presses pass through pressDown and releaseUp, which emit mouseDown and mouseUp,
 * and click() emits clicked() only while the widget is enabled. pressed_ arms a mouse click,
 * spaceDown_ a Space click, and focused_ shows the dotted focus rectangle. The button filters the
 * key presses of its top-level window, set up again on each show and parent change, for Enter,
 * Escape and plain-letter accelerators.
 */
#include "widgets/TMVButton.h"

#include "widgets/KitFont.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPolygon>
#include <QShortcut>

#include <chrono>
#include <thread>

namespace tesselino {

namespace {

const QColor kSilver(192, 192, 192);
const QColor kGray(128, 128, 128);
const QColor kShadowRed(200, 0, 0);
// How long a button pressed by Enter or Escape shows itself sunk.
constexpr auto kKeyPressShown = std::chrono::milliseconds(20);

void fillPolygon(QPainter& painter, const QPolygon& polygon, const QColor& colour)
{
    painter.setPen(colour);
    painter.setBrush(colour);
    painter.drawPolygon(polygon);
}

// Drops each ampersand that has a character after it and keeps that character, so "Sa&ve" and
// "A&&B" measure as "Save" and "A&B", as TextShowMnemonic draws them.
QString withoutMnemonics(const QString& caption)
{
    QString text;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        text += caption.at(i);
    }
    return text;
}

}  // namespace

TMVButton::TMVButton(QWidget* parent) : QWidget(parent), font_(kitFont(9))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    resize(120, 22);
    mnemonic_ = new QShortcut(this);
    mnemonic_->setContext(Qt::WindowShortcut);
    // Alt with the caption's marked letter clicks a visible, enabled button anywhere in its
    // window.
    connect(mnemonic_, &QShortcut::activated, this, [this] {
        if (canTakeFocus())
            click();
    });
}

TMVButton::~TMVButton()
{
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
}

void TMVButton::setSchatten(bool on)
{
    schatten_ = on;
    update();
}

// The cancel flag is not drawn, so no repaint is needed.
void TMVButton::setCancel(bool on)
{
    cancel_ = on;
}

void TMVButton::setDefault(bool on)
{
    default_ = on;
    update();
}

void TMVButton::setTabStop(bool on)
{
    // Without a tab stop the button still takes the focus when clicked.
    setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

void TMVButton::setCaptionFont(const QFont& font)
{
    font_ = font;
    update();
}

void TMVButton::setFontColor(const QColor& colour)
{
    fontColor_ = colour;
    update();
}

void TMVButton::setColor(const QColor& colour)
{
    color_ = colour;
    update();
}

void TMVButton::setCaption(const QString& caption)
{
    caption_ = caption;
    // An empty sequence when the caption marks no letter.
    mnemonic_->setKey(QKeySequence::mnemonic(caption_));
    update();
}

QChar TMVButton::accelerator() const
{
    // Finds the first marked letter, lowercased: "Sa&ve" gives v, "A&&B" gives none, and a
    // trailing & marks nothing.
    for (int i = 0; i + 1 < caption_.size(); ++i) {
        if (caption_.at(i) != QLatin1Char('&'))
            continue;
        if (caption_.at(i + 1) != QLatin1Char('&'))
            return caption_.at(i + 1).toLower();
        ++i;  // "&&" is a plain ampersand
    }
    return {};
}

void TMVButton::click()
{
    if (isEnabled())
        emit clicked();
}

QImage TMVButton::render()
{
    if (caption_ == QLatin1String(kPlaceholder))
        caption_ = objectName();
    const int W = width();
    const int H = height();
    QImage image(size(), QImage::Format_RGB32);
    // A zero width or height gives a null image, which is returned unpainted.
    if (image.isNull())
        return image;
    image.fill(Qt::black);
    QPainter painter(&image);
    // When sunk, the face and text move one pixel right and down and the top and left edges turn
    // black.
    const int d = isSunk() ? 1 : 0;

    const QColor highlight = d ? QColor(Qt::black) : QColor(Qt::white);
    // Top and left strips take the highlight, bottom and right are black; the top strip grows by
    // the same pixel when sunk.
    fillPolygon(painter, QPolygon({{1, 1}, {W - 2, 1}, {W - 2, 3 + d}, {3, 3 + d}}), highlight);
    fillPolygon(painter, QPolygon({{1, 1}, {1, H - 2}, {3, H - 2}, {3, 3}}), highlight);
    fillPolygon(painter, QPolygon({{1, H - 2}, {W - 2, H - 2}, {W - 4, H - 4}, {3, H - 4}}), Qt::black);
    fillPolygon(painter, QPolygon({{W - 2, 1}, {W - 2, H - 2}, {W - 4, H - 4}, {W - 4, 3}}), Qt::black);

    // Rectangles exclude their right and bottom edges.
    painter.fillRect(QRect(QPoint(3 - d, 3 - d), QPoint(W - 5 + d, H - 5 + d)), isEnabled() ? color_ : kSilver);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    painter.drawRect(QRect(0, 0, W - 2, H - 2));

    const QFontMetrics metrics(font_);
    const int textWidth = metrics.horizontalAdvance(withoutMnemonics(caption_));
    const int textHeight = metrics.height();
    // Centred on the width the drawn text will have: W = 120 with 40 pixels of text gives x = 40,
    // or 41 when sunk.
    const int x = (W - textWidth) / 2 + d;
    const int y = (H - textHeight) / 2 + d;
    // TextShowMnemonic underlines the marked letter and hides the ampersand; TextDontClip keeps
    // glyphs whole in a rectangle sized exactly to the measured text.
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextDontClip;
    painter.setFont(font_);
    if (schatten_) {
        // The shadow is drawn first, one pixel down and right, so the caption covers all but its
        // edge.
        painter.setPen(isEnabled() ? kShadowRed : kGray);
        painter.drawText(QRect(x + 1, y + 1, textWidth, textHeight), flags, caption_);
    }
    painter.setPen(fontColor_);
    painter.drawText(QRect(x, y, textWidth, textHeight), flags, caption_);
    painter.end();

    if (focused_) {
        // A dotted rectangle that inverts every other pixel of its outline.
        const int left = 3, top = 3, right = W - 5, bottom = H - 5;
        auto invert = [&](int px, int py) {
            // Pixels with an even x + y flip their RGB and keep alpha; for a 120 by 22 button the
            // outline runs from (3, 3) to (115, 17).
            if ((px + py) % 2 == 0)
                image.setPixel(px, py, image.pixel(px, py) ^ 0x00FFFFFFu);
        };
        for (int px = left; px <= right; ++px) {
            invert(px, top);
            // A row or column inverted twice would flip back, so a one-pixel-high or
            // one-pixel-wide outline is inverted once.
            if (bottom != top)
                invert(px, bottom);
        }
        for (int py = top + 1; py < bottom; ++py) {
            invert(left, py);
            if (right != left)
                invert(right, py);
        }
    }
    return image;
}

void TMVButton::paintEvent(QPaintEvent*)
{
    const QImage image = render();
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

void TMVButton::pressDown(Qt::MouseButton button, QPoint position)
{
    if (button == Qt::LeftButton && isEnabled()) {
        pressed_ = true;
        mouseInside_ = true;
        focused_ = true;
        // repaint, not update: handleWindowKey sleeps right after this call, and the sunk look
        // must be on screen during that sleep.
        repaint();
        if (!hasFocus())
            setFocus(Qt::MouseFocusReason);
    }
    emit mouseDown(button, position);
}

void TMVButton::releaseUp(Qt::MouseButton button, QPoint position)
{
    pressed_ = false;
    repaint();
    emit mouseUp(button, position);
}

void TMVButton::mousePressEvent(QMouseEvent* event)
{
    pressDown(event->button(), event->position().toPoint());
}

void TMVButton::mouseReleaseEvent(QMouseEvent* event)
{
    // A release counts as a click only while the press is still armed: leaving
    // the button disarms it.
    const bool armed = pressed_ && event->button() == Qt::LeftButton;
    releaseUp(event->button(), event->position().toPoint());
    if (armed && rect().contains(event->position().toPoint()))
        click();
}

void TMVButton::mouseMoveEvent(QMouseEvent* event)
{
    // While the mouse is held, leaving is only seen as moves outside.
    const bool inside = rect().contains(event->position().toPoint());
    if (!inside && (pressed_ || mouseInside_))
        mouseLeft();
    else if (inside && !mouseInside_)
        mouseInside_ = true;
}

void TMVButton::enterEvent(QEnterEvent*)
{
    mouseInside_ = true;
    if (pressed_)
        repaint();
}

void TMVButton::leaveEvent(QEvent*)
{
    mouseLeft();
}

void TMVButton::mouseLeft()
{
    // mouseUp is raised only when a mouse or Space press was pending; either way nothing stays
    // armed.
    if (pressed_ || spaceDown_)
        releaseUp(Qt::LeftButton, {});
    pressed_ = false;
    spaceDown_ = false;
    mouseInside_ = false;
    repaint();
}

void TMVButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && focused_ && isEnabled() && isVisible()) {
        // Auto-repeat is swallowed so that holding Space does not repaint again and again.
        if (!event->isAutoRepeat()) {
            spaceDown_ = true;
            repaint();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

void TMVButton::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && focused_ && isEnabled() && isVisible()) {
        if (event->isAutoRepeat())
            return;
        const bool wasDown = spaceDown_;
        spaceDown_ = false;
        // Space clicks only when its press began here and no mouse button holds the button down.
        if (wasDown && !pressed_) {
            releaseUp(Qt::LeftButton, {});
            click();
        }
        repaint();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void TMVButton::focusInEvent(QFocusEvent* event)
{
    // A Space held across a focus change never clicks.
    spaceDown_ = false;
    focused_ = true;
    update();
    QWidget::focusInEvent(event);
}

void TMVButton::focusOutEvent(QFocusEvent* event)
{
    spaceDown_ = false;
    focused_ = false;
    update();
    QWidget::focusOutEvent(event);
}

void TMVButton::changeEvent(QEvent* event)
{
    // A change to enabled alters the face colour and shadow; a new parent can put the button in
    // another window, whose keys must then be watched.
    if (event->type() == QEvent::EnabledChange)
        update();
    else if (event->type() == QEvent::ParentChange)
        watchWindow();
    QWidget::changeEvent(event);
}

void TMVButton::showEvent(QShowEvent* event)
{
    watchWindow();
    QWidget::showEvent(event);
}

void TMVButton::watchWindow()
{
    QWidget* top = window();
    // A button with no parent is its own window and filters nothing.
    if (top == watchedWindow_ || top == this)
        return;
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
    watchedWindow_ = top;
    top->installEventFilter(this);
}

bool TMVButton::canTakeFocus() const
{
    return isVisible() && isEnabled();
}

// Keys that no control of the window took reach the window itself: Enter for
// the default button, Escape for the cancel button, and accelerators.
bool TMVButton::handleWindowKey(QKeyEvent* event)
{
    // Keypad Enter counts as plain Enter.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool escape = event->key() == Qt::Key_Escape;
    if ((enter && default_) || (escape && cancel_)) {
        if (mods != Qt::NoModifier || !canTakeFocus())
            return false;
        // Acts out a short mouse click: the button shows sunk for 20 ms, mouseDown and mouseUp are
        // raised and the focus moves here; the event loop is held for that time.
        pressDown(Qt::LeftButton, {0, 0});
        std::this_thread::sleep_for(kKeyPressShown);
        releaseUp(Qt::LeftButton, {0, 0});
        click();
        return true;
    }
    // A plain letter no control wanted; Alt with the letter is a shortcut.
    const QChar key = accelerator();
    // Shift or any other modifier keeps a letter from matching; the comparison ignores case.
    if (!key.isNull() && mods == Qt::NoModifier && event->text().size() == 1 && event->text().at(0).toLower() == key &&
        canTakeFocus()) {
        click();
        return true;
    }
    return false;
}

bool TMVButton::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the key here, so the window does not handle it further.
    if (watched == watchedWindow_ && event->type() == QEvent::KeyPress)
        if (handleWindowKey(static_cast<QKeyEvent*>(event)))
            return true;
    return QWidget::eventFilter(watched, event);
}

}  // namespace tesselino
