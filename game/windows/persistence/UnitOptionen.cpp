/*
 * Builds the options dialog by hand, at fixed positions: a caption strip and five tabs for the
 * background picture, the two pattern colours, the snap tolerance, the help format and the
 * shrinking of large motifs. Execute loads the given options into the controls, runs the dialog
 * modally and, only when OK was pressed, writes the values back and flags which of them need
 * further work. The previews are rebuilt from the controls whenever the picture or a colour
 * changes. Colours are held as QColor while the dialog is open and are converted from and to the
 * platform colour reference on entry and exit.
 */
#include "game/windows/persistence/UnitOptionen.h"

#include "game/engine/EngineTexts.h"
#include "game/engine/NewGameCommand.h"
#include "game/engine/UserDialogs.h"
#include "game/persistence/FileFolders.h"
#include "game/persistence/NewGameSettingsStore.h"
#include "game/windows/kit/CentreOnScreen.h"
#include "game/windows/kit/DialogParts.h"
#include "game/windows/kit/ShowHelpTopic.h"
#include "platform/Colour.h"
#include "platform/LoadPicture.h"
#include "platform/ProgramFolder.h"
#include "platform/RasterOps.h"
#include "widgets/KitFont.h"
#include "widgets/PictureImage.h"
#include "widgets/TLabel90.h"
#include "widgets/TMVButton.h"
#include "widgets/TSiebenSeg.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace tesselino {

namespace {

// The label is placed at absolute coordinates and owned by the page.
QLabel* AddText(QWidget* page, const QString& text, QRect bounds)
{
    auto* l = new QLabel(text, page);
    l->setGeometry(bounds);
    return l;
}

// The colour reference is first turned into packed RGB, with red in bits 16 to 23, green in 8 to
// 15 and blue in 0 to 7.
QColor ColourOf(std::uint32_t colorRef)
{
    const std::uint32_t rgb = RgbFromColorRef(colorRef);
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Back to a colour reference; only red, green and blue are kept, and alpha is dropped.
std::uint32_t ColorRefOf(const QColor& colour)
{
    return ColorRefFromRgb(MakeRgb(colour.red(), colour.green(), colour.blue()));
}

// A label that reports clicks, for the background preview.
class ClickLabel : public QLabel {
public:
    ClickLabel(QWidget* parent, std::function<void()> onClick) : QLabel(parent), onClick_(std::move(onClick)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Fires on release, and only when the left button is released inside the label, so
        // pressing and then dragging out cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            onClick_();
    }

private:
    std::function<void()> onClick_;
};

}  // namespace

TformOptionen::TformOptionen(UserDialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs)
{
    SetUpFixedDialog(*this, QStringLiteral("formOptionen"), QStringLiteral("Optionen"), 441, 277);
    // The colour chooser is held in a member; the default one uses QColorDialog and turns a
    // cancelled, invalid colour into nullopt.
    chooseColour_ = [](const QColor& start, QWidget* parent) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(start, parent, QStringLiteral("Farbe"));
        return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    };

    Label901_ = MakeCaptionStrip(*this, QStringLiteral(" Optionen"));
    // Example: a caption strip 100 wide gives left 108 and width 325, leaving an 8-pixel margin on
    // the right of the 441-pixel dialog.
    const int left = Label901_->width() + 8;
    const int width = 441 - left - 8;

    AddText(this, QStringLiteral("Hier können Sie Einstellungen vornehmen, die Tesselino an Ihren persönlichen"),
            QRect(left, 6, width, 14));
    AddText(this, QStringLiteral("Geschmack anpassen"), QRect(left, 20, width, 14));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(left, 40, width, 190);
    // The hover attribute lets the tab bar follow the pointer for hover styling.
    PageControl1->tabBar()->setAttribute(Qt::WA_Hover);

    // "Puzzlefeld"
    auto* page1 = new QWidget;
    AddText(page1, QStringLiteral("Hier können Sie bestimmen, welches"), QRect(8, 8, 240, 14));
    AddText(page1, QStringLiteral("Hintergrundmuster im Puzzlefeld erscheinen soll."), QRect(8, 22, 240, 14));
    AddText(page1, QStringLiteral("Dateiname"), QRect(8, 60, 200, 14));
    Edit1 = new QLineEdit(page1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(8, 76, 200, 22);
    Button1 = new QPushButton(QStringLiteral("..."), page1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(212, 76, 26, 22);
    // Clicking the preview does the same as the browse button.
    Image1 = new ClickLabel(page1, [this] { Image1Click(); });
    Image1->setObjectName(QStringLiteral("Image1"));
    // A 105-square preview near the right edge of the page; the background preview canvas is made
    // at this size.
    Image1->setGeometry(width - 125, 20, 105, 105);
    Image1->setFrameStyle(QFrame::Box);
    PageControl1->addTab(page1, QStringLiteral("Puzzlefeld"));

    // "Teilelager"
    auto* page2 = new QWidget;
    // These byte strings contain umlauts and are read as UTF-8.
    const char* lines[] = {"Hier können Sie die beiden Farben bestimmen,",
                           "aus denen sich der Hintergrund des Teilelagers", "zusammensetzt.",
                           "Zum Ändern klicken Sie die Farbkästchen an."};
    for (int i = 0; i < 4; ++i)
        AddText(page2, QString::fromUtf8(lines[i]), QRect(8, 8 + 14 * i, 260, 14));
    AddText(page2, QStringLiteral("Erste Farbe"), QRect(40, 92, 100, 20));
    AddText(page2, QStringLiteral("Zweite Farbe"), QRect(40, 118, 100, 20));
    Panel1 = new QPushButton(page2);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 92, 24, 20);
    Panel2 = new QPushButton(page2);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(8, 118, 24, 20);
    Image2 = new QLabel(page2);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(width - 105, 40, 80, 80);
    PageControl1->addTab(page2, QStringLiteral("Teilelager"));

    // "Einrasten"
    auto* page3 = new QWidget;
    AddText(page3, QStringLiteral("Hier können Sie die Empfindlichkeit der magnetischen"), QRect(8, 8, 300, 14));
    AddText(page3, QStringLiteral("Einrastfunktion regulieren."), QRect(8, 22, 300, 14));
    AddText(page3, QStringLiteral("Schwerer"), QRect(8, 70, 60, 20));
    TrackBar1 = new QSlider(Qt::Horizontal, page3);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    // Values 5 to 99 fit the two-digit display below.
    TrackBar1->setRange(5, 99);
    TrackBar1->setPageStep(10);
    TrackBar1->setTickPosition(QSlider::NoTicks);
    TrackBar1->setGeometry(70, 70, 170, 22);
    AddText(page3, QStringLiteral("Leichter"), QRect(246, 70, 60, 20));
    SiebenSeg1 = new TSiebenSeg(page3);
    SiebenSeg1->setObjectName(QStringLiteral("SiebenSeg1"));
    SiebenSeg1->setStellen(2);
    SiebenSeg1->setSkalFaktor(0.5f);
    SiebenSeg1->setSkipNull(true);
    SiebenSeg1->setZifferFarbe(TSiebenSeg::zfGruen);
    SiebenSeg1->move(130, 105);
    PageControl1->addTab(page3, QStringLiteral("Einrasten"));

    // "Hilfe"
    auto* page4 = new QWidget;
    AddText(page4, QStringLiteral("Hier können Sie bestimmen, ob Sie die Hilfe im alten oder neuen"),
            QRect(8, 8, 340, 14));
    AddText(page4, QStringLiteral("Format anzeigen möchten."), QRect(8, 22, 340, 14));
    auto* group = new QGroupBox(page4);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(8, 48, 220, 70);
    RadioButton1 = new QRadioButton(QStringLiteral("HLP-Format (alt)"), group);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setGeometry(10, 14, 200, 20);
    RadioButton2 = new QRadioButton(QStringLiteral("CHM-Format (neu)"), group);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setGeometry(10, 40, 200, 20);
    PageControl1->addTab(page4, QStringLiteral("Hilfe"));

    // "Motive"
    auto* page5 = new QWidget;
    AddText(page5, QStringLiteral("Hier können Sie bestimmen, ob Motive, die größer als"), QRect(8, 8, 340, 14));
    AddText(page5, QStringLiteral("1600x1200 Bildpunkte sind, verkleinert werden sollen."), QRect(8, 22, 340, 14));
    CheckBox1 = new QCheckBox(QStringLiteral("Große Motive verkleinern"), page5);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(8, 52, 300, 20);
    PageControl1->addTab(page5, QStringLiteral("Motive"));

    const OkCancelHelpRow buttons = MakeOkCancelHelpRow(this, QPoint(left, 240), QSize(90, 28), 8);
    MVButton1 = buttons.ok;
    MVButton2 = buttons.cancel;
    MVButton3 = buttons.help;

    connect(Button1, &QPushButton::clicked, this, &TformOptionen::Button1Click);
    connect(Panel1, &QPushButton::clicked, this, &TformOptionen::Panel1Click);
    connect(Panel2, &QPushButton::clicked, this, &TformOptionen::Panel2Click);
    connect(TrackBar1, &QSlider::valueChanged, this, &TformOptionen::TrackBar1Change);
    connect(MVButton1, &TMVButton::clicked, this, &TformOptionen::MVButton1Click);
    connect(MVButton2, &TMVButton::clicked, this, &TformOptionen::MVButton2Click);
    connect(MVButton3, &TMVButton::clicked, this, &TformOptionen::MVButton3Click);
}

// Any help format other than "hlp" selects the second button, and on OK the value is written back
// only as "hlp" or "chm".
OptionsChange TformOptionen::Execute(GameOptions& values)
{
    (values.helpFormat == "hlp" ? RadioButton1 : RadioButton2)->setChecked(true);
    TrackBar1->setValue(values.snapTolerance);
    // Called directly because setValue with an unchanged value emits no valueChanged, and the
    // display would then keep an old number.
    TrackBar1Change();
    // The shrink setting comes from its own store, not from values, and on OK it is written there
    // only when it changed.
    CheckBox1->setChecked(ShrinkLargeMotifs());
    Edit1->setText(QString::fromStdString(values.backgroundPath));
    colour1_ = ColourOf(values.gridColour1);
    colour2_ = ColourOf(values.gridColour2);
    paintPanel(Panel1, colour1_);
    paintPanel(Panel2, colour2_);

    // Reset before exec, so a dialog closed by Escape, the close box or Cancel counts as not
    // accepted.
    accepted_ = false;
    CentreOnScreen(this);
    // With an empty or missing background file, a hint box appears here, before the dialog is
    // shown, and the preview keeps what it showed before.
    showBackgroundPreview();
    showPatternPreview();
    exec();

    OptionsChange change;
    change.accepted = accepted_;
    // On cancel, values is left untouched.
    if (!accepted_)
        return change;
    const std::uint32_t c1 = ColorRefOf(colour1_), c2 = ColorRefOf(colour2_);
    // storeColours is set only when either colour differs as a colour reference; both colours are
    // written together.
    if (c1 != values.gridColour1 || c2 != values.gridColour2) {
        values.gridColour1 = c1;
        values.gridColour2 = c2;
        change.storeColours = true;
    }
    // background is flagged on any change of the text, even when the new text names the same file
    // in another spelling.
    if (Edit1->text().toStdString() != values.backgroundPath) {
        values.backgroundPath = Edit1->text().toStdString();
        change.background = true;
    }
    if (CheckBox1->isChecked() != ShrinkLargeMotifs())
        SetShrinkLargeMotifs(CheckBox1->isChecked());
    // Snap tolerance and help format are written back unconditionally, with no flag.
    values.snapTolerance = TrackBar1->value();
    values.helpFormat = RadioButton1->isChecked() ? "hlp" : "chm";
    return change;
}

// Fits the picture into the preview, less a 5-pixel margin on each side, keeps its aspect ratio
// and centres it; a smaller picture is enlarged. Example: 400x300 into 105x105 gives factor
// min(95/400, 95/300) = 0.2375, size 95x71 (71.25 rounds to 71), placed at (5, 17).
QRect TformOptionen::PreviewTarget(int pictureWidth, int pictureHeight, int previewWidth, int previewHeight)
{
    // A picture with no size yields an empty rectangle.
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return {};
    const double factor = std::min(static_cast<double>(previewWidth - 10) / pictureWidth,
                                   static_cast<double>(previewHeight - 10) / pictureHeight);
    // Nearest whole number, halves to even (the default rounding mode).
    const int w = static_cast<int>(std::nearbyint(pictureWidth * factor));
    const int h = static_cast<int>(std::nearbyint(pictureHeight * factor));
    return QRect((previewWidth - w) / 2, (previewHeight - h) / 2, w, h);
}

void TformOptionen::showBackgroundPreview()
{
    const std::string path = Edit1->text().toStdString();
    std::error_code error;
    // The error-code overload does not throw; any error counts as not found.
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
        dialogs_.inform(kHintCaption,
                        "Das gewählte Hintergrundmotiv wurde nicht gefunden.\nBitte wählen Sie ein anderes Motiv aus!");
        return;
    }
    // A 32-bit white canvas the size of the preview; if the picture fails to load, it stays plain
    // white.
    Picture preview(Image1->width(), Image1->height(), 32);
    preview.fill(kWhite);
    if (const auto loaded = LoadPicture(path)) {
        const Picture& picture = loaded->picture;
        const QRect target = PreviewTarget(picture.width(), picture.height(), preview.width(), preview.height());
        stretchCopy(preview, Rect::fromSize(target.x(), target.y(), target.width(), target.height()), picture,
                    Rect::fromSize(0, 0, picture.width(), picture.height()));
    }
    // copy() gives the member image its own pixels, because the canvas is local and ends with the
    // method.
    background_ = pictureImage(preview).copy();
    Image1->setPixmap(QPixmap::fromImage(background_));
}

void TformOptionen::showPatternPreview()
{
    // An 8 by 8 board of 10-pixel squares: cells whose row plus column is even take the second
    // colour, so the top-left square is colour 2.
    pattern_ = QImage(80, 80, QImage::Format_RGB32);
    pattern_.fill(colour1_);
    QPainter painter(&pattern_);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if ((r + c) % 2 == 0)
                painter.fillRect(10 * c, 10 * r, 10, 10, colour2_);
    painter.end();
    Image2->setPixmap(QPixmap::fromImage(pattern_));
}

void TformOptionen::paintPanel(QPushButton* panel, const QColor& colour)
{
    // The button shows its colour through a style sheet, with a 1-pixel black border.
    panel->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(colour.name()));
}

void TformOptionen::Button1Click()
{
    // The current background's folder, unless that is the program's own.
    std::string folder = QFileInfo(Edit1->text()).absolutePath().toStdString();
    // absolutePath has no trailing slash, so one is added before comparing with the program
    // folder; an empty field or the program's own folder switches to the remembered pictures
    // folder.
    if (Edit1->text().isEmpty() || folder + "/" == ProgramFolder())
        folder = OpenFolder(FileKind::Pictures);
    const std::optional<std::string> chosen = dialogs_.choosePicture("Bild laden...", folder, {});
    if (!chosen)
        return;
    // Only a chosen file updates the remembered folder; a cancel changes nothing.
    RememberFolderOf(FileKind::Pictures, *chosen);
    Edit1->setText(QString::fromStdString(*chosen));
    showBackgroundPreview();
}

void TformOptionen::Image1Click()
{
    Button1Click();
}

void TformOptionen::choosePanelColour(QPushButton* panel, QColor& colour)
{
    // A cancelled chooser leaves the colour, the panel and the preview as they were.
    const std::optional<QColor> chosen = chooseColour_(colour, this);
    if (!chosen)
        return;
    // colour refers to colour1_ or colour2_, so the member changes here; values is updated only on
    // OK, in Execute.
    colour = *chosen;
    paintPanel(panel, colour);
    showPatternPreview();
}

void TformOptionen::Panel1Click()
{
    choosePanelColour(Panel1, colour1_);
}

void TformOptionen::Panel2Click()
{
    choosePanelColour(Panel2, colour2_);
}

void TformOptionen::TrackBar1Change()
{
    SiebenSeg1->setWert(TrackBar1->value());
}

void TformOptionen::MVButton1Click()
{
    // accepted_ is the result Execute reads; the code passed to done is not used.
    accepted_ = true;
    done(QDialog::Accepted);
}

void TformOptionen::MVButton2Click()
{
    done(QDialog::Rejected);
}

void TformOptionen::MVButton3Click()
{
    // The help for this dialog's topic opens while the modal dialog stays open.
    ShowHelpTopic("optio");
}

}  // namespace tesselino
