/*
 * Shows the installer's messages and yes/no questions as modal Qt message boxes parented to the
 * active window. Each call builds its own box, adds its own buttons in place of the standard ones
 * and blocks in exec() until the user closes it.
 */
#include "setup/ui/QtSetupDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace tesselino::setup {

namespace {

// Maps the installer's three icon kinds to Qt's; any other value falls through to NoIcon.
QMessageBox::Icon IconOf(SetupIcon icon)
{
    switch (icon) {
    case SetupIcon::Information: return QMessageBox::Information;
    case SetupIcon::Question: return QMessageBox::Question;
    case SetupIcon::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

void QtSetupDialogs::message(const std::string& caption, const std::string& text, SetupIcon icon)
{
    QMessageBox box(IconOf(icon), QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("messageBox"));
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

bool QtSetupDialogs::ask(const std::string& caption, const std::string& text)
{
    QMessageBox box(QMessageBox::Question, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
    // Nein is both default and escape button, so Enter or Escape answers no.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    // Only a click on Ja gives true; every other way of closing the box counts as no.
    return box.clickedButton() == yes;
}

}  // namespace tesselino::setup
