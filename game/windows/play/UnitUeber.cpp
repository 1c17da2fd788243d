/*
 * Builds the about box, a black dialog of fixed size whose labels, pictures, rules, link and OK
 * button are made once by buildContents. That happens the first time the box is shown or its link
 * is asked for, since both setVisible and link() call buildContents. A set link_ marks the
 * contents as made, so later calls return at once. Execute centres the box and runs it modally,
 * and errors the link reports go to the UserDialogs passed in.
 */
#include "game/windows/play/UnitUeber.h"

#include "game/engine/UserDialogs.h"
#include "game/windows/kit/CentreOnScreen.h"
#include "game/windows/kit/ProgramPictures.h"
#include "widgets/KitFont.h"
#include "widgets/THyperLink.h"
#include "widgets/TLabel90.h"
#include "widgets/TMVButton.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>

#ifndef TESSELINO_HOMEPAGE_URL
// A build may define the address itself; this default applies only when it does not.
#define TESSELINO_HOMEPAGE_URL "https://www.tesselino.org/"
#endif

namespace tesselino {

namespace {

// The label belongs to parent and takes the size of its text, drawn white on the dialog's black.
QLabel* AddText(QWidget* parent, const QString& text, int x, int y, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    label->move(x, y);
    label->adjustSize();
    return label;
}

// The picture is scaled into where keeping its aspect ratio; when neither picture comes back the
// label stays empty.
void AddPicture(QWidget* parent, const char* name, ProgramPictureName picture, QRect where)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(where);
    // On a display of scale 2 and more the picture drawn for it, at its own pixels.
    const QImage large = label->devicePixelRatioF() > 1 ? ProgramPicture2x(picture) : QImage();
    // A null large picture falls through to the ordinary one.
    if (!large.isNull()) {
        // Twice the box's pixels at ratio 2 fill the same logical box: a 158 by 197 box takes an
        // image of up to 316 by 394.
        QPixmap pixmap = QPixmap::fromImage(large.scaled(where.size() * 2, Qt::KeepAspectRatio));
        pixmap.setDevicePixelRatio(2);
        label->setPixmap(pixmap);
        return;
    }
    const QImage image = ProgramPicture(picture);
    if (!image.isNull())
        label->setPixmap(QPixmap::fromImage(image.scaled(where.size(), Qt::KeepAspectRatio)));
}

// A grey rule one pixel high and length pixels long, its top left at x, y.
void AddLine(QWidget* parent, int x, int y, int length)
{
    auto* line = new QFrame(parent);
    line->setGeometry(x, y, length, 1);
    line->setStyleSheet(QStringLiteral("background: rgb(128, 128, 128);"));
}

}  // namespace

QString TformUeber::homepage()
{
    return QStringLiteral(TESSELINO_HOMEPAGE_URL);
}

// A title bar with system menu and close button only, and a size the user cannot change.
TformUeber::TformUeber(UserDialogs& dialogs, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs)
{
    setObjectName(QStringLiteral("formUeber"));
    setWindowTitle(QStringLiteral("Über Tesselino..."));
    setFixedSize(563, 287);
    // The filled black window background shows through the transparent labels.
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
}

THyperLink* TformUeber::link()
{
    buildContents();
    return link_;
}

// Before Qt shows the children: controls made later would stay hidden.
void TformUeber::setVisible(bool visible)
{
    if (visible)
        buildContents();
    QDialog::setVisible(visible);
}

void TformUeber::buildContents()
{
    // link_ is set only below, so a second call adds no second set of controls.
    if (link_)
        return;

    auto* strip = new TLabel90(this);
    strip->setObjectName(QStringLiteral("Label901"));
    strip->setCaption(QStringLiteral(" Über Tesselino..."));
    strip->setCaptionFont(kitFont(32));
    strip->setStil(TLabel90::Bottom);
    strip->setAniniation(true);
    // The strip runs the full height down the left edge, the height being fixed at 287 by the
    // constructor.
    strip->setGeometry(0, 0, 25, height());

    AddPicture(this, "Image1", ProgramPictureName::AboutLarge, QRect(400, 8, 158, 197));
    AddPicture(this, "Image2", ProgramPictureName::AboutSmall, QRect(464, 224, 100, 61));

    AddText(this, QStringLiteral("Tesselino"), 40, 24, kitFontPixels(36, true));
    AddText(this, QStringLiteral("Version 1.02"), 40, 90, kitFont(10, true));
    AddText(this,
            QStringLiteral("Das Puzzlespiel mit Ihren eigenen Bildern:\n"
                           "Motiv wählen, in bis zu 20000 Teile zerschneiden\n"
                           "und Stück für Stück wieder zusammensetzen."),
            40, 120, kitFont(9));
    AddText(this, QStringLiteral("Morvan-Software"), 40, 200, kitFont(9, true));
    AddLine(this, 40, 80, 313);
    AddLine(this, 40, 240, 417);

    AddText(this, QStringLiteral("Die neueste Version:"), 152, 260, kitFont(8, true));
    link_ = new THyperLink(this);
    link_->setObjectName(QStringLiteral("HyperLink1"));
    link_->setText(homepage());
    link_->setUrl(homepage());
    link_->move(280, 260);
    link_->adjustSize();
    // 464 is the left edge of the small picture and 280 the link's left, so the link is at most
    // 180 pixels wide.
    link_->setMaximumWidth(464 - 280 - 4);  // a long address must not cover the small picture
    link_->setErrorReporter([this](QWidget*, const QString& caption, const QString& text) {
        dialogs_.error(caption.toStdString(), text.toStdString());
    });

    auto* ok = new TMVButton(this);
    ok->setObjectName(QStringLiteral("MVButton1"));
    ok->setCaption(QStringLiteral("OK"));
    ok->setColor(QColor(0, 255, 0));
    ok->setCaptionFont(kitFontPixels(12));
    ok->setSchatten(false);
    ok->setDefault(true);
    ok->setCancel(true);
    ok->setGeometry(40, 256, 65, 22);
    // Accepting ends the exec in Execute.
    connect(ok, &TMVButton::clicked, this, &QDialog::accept);
}

void TformUeber::Execute()
{
    CentreOnScreen(this);
    // Showing through exec calls setVisible, which builds the contents first.
    exec();
}

}  // namespace tesselino
