/*
 * Builds the shared dialog parts. MakeOkCancelHelpRow places three MakeButton buttons in a line,
 * and MakeCaptionStrip reads the dialog's height at the moment it is called.
 */
#include "game/windows/kit/DialogParts.h"

#include "widgets/KitFont.h"
#include "widgets/TLabel90.h"
#include "widgets/TMVButton.h"

#include <QDialog>

namespace tesselino {

void SetUpFixedDialog(QDialog& dialog, const QString& name, const QString& title, int width, int height)
{
    dialog.setObjectName(name);
    dialog.setWindowTitle(title);
    // With CustomizeWindowHint, only the hints listed here appear, so the title bar gets no
    // minimise or maximise box.
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setFixedSize(width, height);
    dialog.setFont(kitFont(8));
}

TLabel90* MakeCaptionStrip(QDialog& dialog, const QString& caption)
{
    auto* strip = new TLabel90(&dialog);
    strip->setObjectName(QStringLiteral("Label901"));
    strip->setCaption(caption);
    strip->setCaptionFont(kitFont(20));
    strip->setFontColor(QColor(192, 192, 192));
    strip->setBgColor(QColor(128, 128, 128));
    strip->setStil(TLabel90::Bottom);
    strip->move(0, 0);
    // The strip keeps the width it was created with. Its height is copied once, so a later resize
    // of the dialog leaves the strip at the old height.
    strip->resize(strip->width(), dialog.height());
    return strip;
}

TMVButton* MakeButton(QWidget* parent, const char* name, const QString& caption, QColor colour, QRect bounds,
                      bool boldCaption)
{
    auto* b = new TMVButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setCaption(caption);
    b->setColor(colour);
    b->setCaptionFont(kitFont(9, boldCaption));
    b->setGeometry(bounds);
    return b;
}

OkCancelHelpRow MakeOkCancelHelpRow(QWidget* parent, QPoint topLeft, QSize size, int gap,
                                    const OkCancelHelpNames& names, bool boldCaption)
{
    // Button i starts i * (width + gap) to the right: with size 75 x 25 and gap 8, the buttons
    // start at x + 0, x + 83 and x + 166.
    const auto place = [&](int index) { return QRect(topLeft + QPoint(index * (size.width() + gap), 0), size); };
    OkCancelHelpRow row;
    row.ok = MakeButton(parent, names.ok, QStringLiteral("OK"), QColor(0, 255, 0), place(0), boldCaption);
    row.ok->setDefault(true);
    row.cancel = MakeButton(parent, names.cancel, QStringLiteral("Abbruch"), QColor(255, 0, 0), place(1), boldCaption);
    row.cancel->setCancel(true);
    row.help = MakeButton(parent, names.help, QStringLiteral("Hilfe"), QColor(255, 255, 0), place(2), boldCaption);
    return row;
}

}  // namespace tesselino
