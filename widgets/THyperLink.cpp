/*
 * Styles a label as a link and turns a left press followed by a left release inside it into
 * click(). Opening and error reporting go through two replaceable callables, which the constructor
 * sets to the shell opener and a critical message box.
 */
#include "widgets/THyperLink.h"

#include "platform/ShellOpen.h"

#include <QMessageBox>
#include <QMetaMethod>
#include <QMouseEvent>

namespace tesselino {

namespace {

bool openWithShell(const QString& address)
{
    // True only when ShellOpen's result holds a value; the value itself is not used.
    return ShellOpen(address.toStdString()).has_value();
}

void showError(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox::critical(parent, caption, text);
}

}  // namespace

THyperLink::THyperLink(QWidget* parent) : QLabel(parent), opener_(openWithShell), reporter_(showError)
{
    QFont f = font();
    f.setBold(true);
    f.setUnderline(true);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(p);
    setAutoFillBackground(false);
    setCursor(Qt::PointingHandCursor);
}

void THyperLink::click()
{
    if (url_.isEmpty()) {
        // With an empty URL, a connected clicked() slot takes the click; the missing address is
        // reported only when no slot is connected.
        if (isSignalConnected(QMetaMethod::fromSignal(&THyperLink::clicked)))
            emit clicked();
        else
            reporter_(this, QStringLiteral("Fehler"), QStringLiteral("Keine URL angegeben!"));
        return;
    }
    if (!opener_(url_))
        reporter_(this, QStringLiteral("Fehler!"), QStringLiteral("Konnte keinen Internet-Browser finden!"));
}

void THyperLink::enterEvent(QEnterEvent* event)
{
    QFont f = font();
    f.setItalic(true);
    setFont(f);
    QLabel::enterEvent(event);
}

void THyperLink::leaveEvent(QEvent* event)
{
    QFont f = font();
    f.setItalic(false);
    setFont(f);
    QLabel::leaveEvent(event);
}

void THyperLink::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void THyperLink::mouseReleaseEvent(QMouseEvent* event)
{
    // The flag is cleared on every release, so a release without a fresh press never clicks.
    const bool inside = rect().contains(event->position().toPoint());
    const bool wasPressed = pressed_ && event->button() == Qt::LeftButton;
    pressed_ = false;
    if (wasPressed && inside)
        click();
}

}  // namespace tesselino
