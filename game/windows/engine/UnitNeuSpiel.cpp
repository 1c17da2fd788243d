/*
 * Builds the new-game dialog and keeps its two previews and its labels in step with the motif file
 * and the three sliders. Run puts the stored settings into the controls while redrawing is held
 * back. A single-shot timer started on show then arms the dialog and loads the motif named in the
 * path field. After that, a slider change, a typed or stepped piece count, or a newly picked file
 * leads to updatePreview, which cuts one sample piece from a private GameState and draws it. OK
 * closes the dialog only when CheckNewGameChoice accepts, and Run then returns the settings with
 * the motif picture.
 */
#include "game/windows/engine/UnitNeuSpiel.h"

#include "game/engine/EngineTexts.h"
#include "game/engine/GameState.h"
#include "game/engine/PieceCountChoice.h"
#include "game/engine/PieceDrawing.h"
#include "game/engine/RandomGenerator.h"
#include "game/engine/UserDialogs.h"
#include "game/persistence/FileFolders.h"
#include "game/persistence/NewGameSettingsStore.h"
#include "game/windows/engine/PieceCountBox.h"
#include "game/windows/kit/CentreOnScreen.h"
#include "game/windows/kit/DialogParts.h"
#include "game/windows/kit/FitPicture.h"
#include "game/windows/kit/PaintBox.h"
#include "game/windows/kit/ProgramPictures.h"
#include "game/windows/kit/ShowHelpTopic.h"
#include "platform/LoadPicture.h"
#include "platform/PictureTexts.h"
#include "platform/RasterOps.h"
#include "widgets/KitFont.h"
#include "widgets/PictureImage.h"
#include "widgets/TLabel90.h"
#include "widgets/TMVButton.h"
#include "widgets/TTexturpanel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace tesselino {

namespace {

// Sizes the label to its text, so callers can right-align it afterwards using its width.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int x, int y, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(kitFont(8, bold));
    label->move(x, y);
    label->adjustSize();
    return label;
}

// Each bar is 200 pixels wide, so the bars placed at x = 320 end at 520, where the maximum labels
// are right-aligned.
QScrollBar* AddScrollBar(QWidget* parent, const char* name, int min, int max, int page, int x, int y)
{
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(min, max);
    bar->setPageStep(page);
    bar->setGeometry(x, y, 200, 17);
    return bar;
}

// A picture control: shows an image at its top-left corner on white.
PaintBox* AddImage(QWidget* parent, const char* name, int x, int y, int w, int h, const QImage* image)
{
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setGeometry(x - 1, y - 1, w + 2, h + 2);
    auto* box = new PaintBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(x, y, w, h);
    // The handler keeps a pointer to the image, so each paint shows whatever the member holds at
    // that moment; the image must outlive the box. A null image leaves plain white.
    box->onPaint = [box, image](QPainter& p) {
        p.fillRect(box->rect(), Qt::white);
        if (!image->isNull())
            p.drawImage(QPoint(0, 0), *image);
    };
    return box;
}

}  // namespace

TformNeuSpiel::TformNeuSpiel(const GameState& game, UserDialogs& dialogs, RandomGenerator& random, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      game_(game), dialogs_(dialogs), random_(random)
{
    setObjectName(QStringLiteral("formNeuSpiel"));
    setWindowTitle(QStringLiteral("Neues Spiel..."));
    setFixedSize(646, 487);
    buildControls();
}

TformNeuSpiel::~TformNeuSpiel() = default;

void TformNeuSpiel::buildControls()
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* Label901 = new TLabel90(this);
    Label901->setObjectName(QStringLiteral("Label901"));
    Label901->setCaption(QStringLiteral(" Neues Spiel"));
    Label901->setCaptionFont(kitFont(24));
    row->addWidget(Label901);
    auto* panel = new TTexturpanel(this);
    panel->setObjectName(QStringLiteral("Texturpanel1"));
    SetStonePictures(*panel);
    row->addWidget(panel, 1);

    AddLabel(panel, "Label6", QStringLiteral("Um ein neues Spiel zu beginnen,"), 16, 12, true);
    AddLabel(panel, "Label7", QStringLiteral("wählen Sie bitte ein Bildmotiv, die Größe der"), 16, 28, true);
    AddLabel(panel, "Label8", QStringLiteral("Teile sowie Tiefe und Intensität des 3D-Effekts aus."), 16, 44, true);

    AddLabel(panel, "Label4", QStringLiteral("Motiv"), 16, 76);
    Edit1_ = new QLineEdit(panel);
    Edit1_->setObjectName(QStringLiteral("Edit1"));
    Edit1_->setGeometry(16, 92, 246, 21);
    auto* Button1 = new QPushButton(QStringLiteral("..."), panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(266, 92, 23, 21);
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TformNeuSpiel::Button1Click);

    Image2_ = AddImage(panel, "Image2", 16, 122, 273, 161, &motifPreview_);
    Image2_->onMouseDown = [this](Qt::MouseButton, int, int) { Button1Click(); };
    AddLabel(panel, "Label9", QStringLiteral("Motiv-Vorschau"), 16, 287);

    AddLabel(panel, "Label19", QStringLiteral("Teilegröße"), 320, 76);
    teilegroesseScrollbar_ = AddScrollBar(panel, "teilegroesseScrollbar", 10, 120, 10, 320, 92);
    AddLabel(panel, "Label12", QStringLiteral("10x10"), 320, 111);
    QLabel* Label13 = AddLabel(panel, "Label13", QStringLiteral("120x120"), 0, 111);
    Label13->move(520 - Label13->width(), 111);
    Label10_ = AddLabel(panel, "Label10", QString(), 530, 92, true);
    teileAnzahlSpinEdit_ = new PieceCountBox(panel);
    teileAnzahlSpinEdit_->setObjectName(QStringLiteral("teileAnzahlSpinEdit"));
    teileAnzahlSpinEdit_->setFont(kitFont(8));
    teileAnzahlSpinEdit_->setGeometry(390, 70, 130, 20);
    // Stays disabled until showCount gets playable counts for a motif.
    teileAnzahlSpinEdit_->setEnabled(false);
    // Arrow steps go to pieceCountStepped, while typed values arrive through valueChanged at
    // pieceCountChanged.
    teileAnzahlSpinEdit_->onStep = [this](int steps) { pieceCountStepped(steps); };
    connect(teileAnzahlSpinEdit_, &QSpinBox::valueChanged, this, &TformNeuSpiel::pieceCountChanged);

    AddLabel(panel, "Label2", QStringLiteral("Effekt-Tiefe"), 320, 136);
    effektTiefeScrollbar_ = AddScrollBar(panel, "effektTiefeScrollbar", 1, 10, 1, 320, 152);
    AddLabel(panel, "Label15", QStringLiteral("1"), 320, 171);
    QLabel* Label16 = AddLabel(panel, "Label16", QStringLiteral("10"), 0, 171);
    Label16->move(520 - Label16->width(), 171);
    Label17_ = AddLabel(panel, "Label17", QString(), 530, 152, true);

    AddLabel(panel, "Label3", QStringLiteral("Effekt-Intensität"), 320, 196);
    effektIntensitaetScrollbar_ = AddScrollBar(panel, "effektIntensitaetScrollbar", 1, 10, 1, 320, 212);
    AddLabel(panel, "Label18", QStringLiteral("1"), 320, 231);
    QLabel* Label14 = AddLabel(panel, "Label14", QStringLiteral("10"), 0, 231);
    Label14->move(520 - Label14->width(), 231);
    Label1_ = AddLabel(panel, "Label1", QString(), 530, 212, true);

    Label11_ = AddLabel(panel, "Label11", QString(), 16, 312);
    Label11_->setFixedWidth(290);
    Label20_ = AddLabel(panel, "Label20", QString(), 16, 330);
    Label20_->setFixedWidth(290);
    Label21_ = AddLabel(panel, "Label21", QString(), 16, 350, true);
    // A fixed 290 × 84 box with word wrap, so a refusal can take several lines; updatePreview only
    // moves it.
    Label21_->setGeometry(16, 350, 290, 84);
    Label21_->setWordWrap(true);
    Label21_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label21_->setStyleSheet(QStringLiteral("color: #a00000"));

    Image1_ = AddImage(panel, "Image1", 400, 248, 201, 201, &samplePreview_);
    AddLabel(panel, "Label5", QStringLiteral("Puzzleteile-Vorschau"), 400, 452);

    const OkCancelHelpRow buttons =
        MakeOkCancelHelpRow(panel, QPoint(16, 440), QSize(85, 25), 9, {"MVButton1", "MVButton3", "MVButton2"}, false);
    connect(buttons.ok, &TMVButton::clicked, this, &TformNeuSpiel::MVButton1Click);
    connect(buttons.cancel, &TMVButton::clicked, this, &TformNeuSpiel::MVButton3Click);
    connect(buttons.help, &TMVButton::clicked, this, &TformNeuSpiel::MVButton2Click);

    // All three bars share one handler, which does nothing until armed_ is set.
    for (QScrollBar* bar : {teilegroesseScrollbar_, effektTiefeScrollbar_, effektIntensitaetScrollbar_})
        connect(bar, &QScrollBar::valueChanged, this, &TformNeuSpiel::scrollBarChanged);

    // Fires once, 300 ms after each show, so the motif is loaded after Run has put in the
    // settings.
    Timer1_ = new QTimer(this);
    Timer1_->setSingleShot(true);
    Timer1_->setInterval(300);
    connect(Timer1_, &QTimer::timeout, this, &TformNeuSpiel::Timer1Timer);
}

QString TformNeuSpiel::pathText() const
{
    return Edit1_->text();
}
int TformNeuSpiel::pieceSize() const
{
    return teilegroesseScrollbar_->value();
}
int TformNeuSpiel::effectDepth() const
{
    return effektTiefeScrollbar_->value();
}
int TformNeuSpiel::effectIntensity() const
{
    return effektIntensitaetScrollbar_->value();
}

QString TformNeuSpiel::labelText(const QString& name) const
{
    const QLabel* label = findChild<QLabel*>(name);
    return label ? label->text() : QString();
}

std::optional<NewGameChoice> TformNeuSpiel::Run(const NewGameSettings& settings)
{
    armed_ = false;  // the values below must not redraw the preview yet
    Edit1_->setText(QString::fromStdString(settings.MotifPath));
    // These setValue calls emit valueChanged, but scrollBarChanged ignores them while armed_ is
    // false.
    teilegroesseScrollbar_->setValue(settings.SegmentSize);
    effektTiefeScrollbar_->setValue(settings.EffectDepth);
    effektIntensitaetScrollbar_->setValue(settings.EffectIntensity);
    // A cancel, or a confirmation while no motif is loaded, starts no game.
    if (!Execute() || !motif_)
        return std::nullopt;
    NewGameChoice choice;
    // The game records the file its motif came from: a path typed into the
    // field afterwards names a picture that was never loaded.
    choice.Settings = {motifPath_, pieceSize(), effectDepth(), effectIntensity()};
    choice.Motif = motif_->picture;
    return choice;
}

bool TformNeuSpiel::Execute()
{
    // Reset on every run. Only MVButton1Click sets it, so Cancel or the title-bar close returns
    // false.
    confirmed_ = false;
    CentreOnScreen(this);
    exec();
    return confirmed_;
}

void TformNeuSpiel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Timer1_->start();
}

void TformNeuSpiel::Timer1Timer()
{
    Timer1_->stop();
    // From here on, slider and count changes redraw the preview.
    armed_ = true;
    loadMotifAndUpdate();
}

void TformNeuSpiel::Button1Click()
{
    // Opens in the remembered picture folder with the current motif preselected; cancelling
    // changes nothing.
    const std::optional<std::string> chosen =
        dialogs_.choosePicture("Bild laden...", OpenFolder(FileKind::Pictures), motifPath_);
    if (!chosen)
        return;
    RememberFolderOf(FileKind::Pictures, *chosen);
    Edit1_->setText(QString::fromStdString(*chosen));
    // Loads at once, without waiting for the timer.
    loadMotifAndUpdate();
}

void TformNeuSpiel::scrollBarChanged()
{
    if (armed_)
        updatePreview();
}

void TformNeuSpiel::loadMotifAndUpdate()
{
    const std::string path = pathText().toStdString();
    std::error_code error;
    // Only a path that names an existing regular file replaces the motif; the error_code overload
    // reports failure without throwing. For any other text, the earlier motif, its path, load
    // problem and preview all stay, and only updatePreview runs.
    if (!path.empty() && std::filesystem::is_regular_file(path, error)) {
        // Cleared first, so a failed load leaves neither a motif nor the earlier file's path.
        motif_.reset();
        motifPath_.clear();
        // Kept even when loading fails, so the OK check can name the file that would not load.
        triedPath_ = path;
        loadProblem_.reset();
        if (auto loaded = LoadPicture(path)) {
            loaded->picture.convertTo(32);
            motif_ = std::move(*loaded);
            motifPath_ = path;
        } else {
            loadProblem_ = loaded.error();
        }
        // The size line is empty without a motif, which also moves the refusal label up in
        // updatePreview.
        Label20_->setText(motif_ ? QString::fromStdString(PictureSizeText(*motif_, ShrinkLargeMotifs())) : QString());
        Picture preview(273, 161, 32);
        preview.fill(0xFFFFFF);
        if (motif_) {
            const Picture& m = motif_->picture;
            // FitPicture gives the rectangle inside the 273 × 161 preview that the motif is
            // stretched into; when it gives nothing, the preview stays white.
            if (const auto target = FitPicture(273, 161, m.width(), m.height()))
                stretchCopy(preview, *target, m, Rect::fromSize(0, 0, m.width(), m.height()));
        }
        // copy() gives motifPreview_ pixels of its own, independent of preview, which ends with
        // this block.
        motifPreview_ = pictureImage(std::as_const(preview)).copy();
        Image2_->repaint();
    }
    // Runs for every path, even one that names no file.
    updatePreview();
}

void TformNeuSpiel::updatePreview()
{
    const int s = pieceSize();
    Label10_->setText(QStringLiteral("%1x%1").arg(s));
    Label10_->adjustSize();
    Label17_->setText(QString::number(effectDepth()));
    Label17_->adjustSize();
    Label1_->setText(QString::number(effectIntensity()));
    Label1_->adjustSize();

    // Made at the first preview: its tables are no part of the program's start.
    if (!sample_)
        sample_ = std::make_unique<GameState>();
    GameState& sample = *sample_;
    // The sample takes the game's curve table and the motif, so the preview piece uses the same
    // curves and picture a new game would.
    sample.Curves = game_.Curves;
    sample.MotifPicture = motif_ ? motif_->picture : Picture(0, 0, 32);
    const int curves = sample.Curves.NameableCount();
    PieceRecord& piece = sample.Pieces[1];
    piece.EdgeTop = 0;
    // Right and bottom each take a random curve reference, or 0 when no curve is nameable; a new
    // pair is drawn on every preview.
    piece.EdgeRight = curves > 0 ? random_.random(curves) + 1 : 0;
    piece.EdgeBottom = curves > 0 ? random_.random(curves) + 1 : 0;
    piece.EdgeLeft = 0;
    piece.Column = 0;
    piece.Row = 0;
    sample.SegmentSize = s;
    // Counts whole cells only: an 820 × 600 motif at size 50 gives 16 × 12 = 192 pieces, and the
    // 20-pixel strip is dropped. Without a motif the count is 0.
    const int n = motif_ ? (motif_->picture.width() / s) * (motif_->picture.height() / s) : 0;
    sample.PieceCount = n;
    // A motif that cannot be taken gets its reason instead of a piece count.
    const std::string refusal = motifRefusal();
    Label21_->setText(QString::fromStdString(refusal));
    // Right under the preview, or under the size line when there is one.
    Label21_->move(16, Label20_->text().isEmpty() ? 312 : 350);
    Label11_->setText(refusal.empty() ? QStringLiteral("Das Puzzle wird aus %1 Teilen bestehen.").arg(n) : QString());
    Label11_->repaint();
    {
        // The box follows the size without answering back.
        const QSignalBlocker quiet(teileAnzahlSpinEdit_);
        const int w = motif_ ? motif_->picture.width() : 0, h = motif_ ? motif_->picture.height() : 0;
        teileAnzahlSpinEdit_->showCount(n, PlayablePieceCounts(w, h));
    }
    sample.EffectDepth = effectDepth();
    // The slider range 1..10 becomes 0.01..0.10.
    sample.EffectIntensity = effectIntensity() / 100.0;

    // A fine silver checkerboard shows where the piece is cut.
    Picture picture(201, 201, 32);
    picture.fill(0xFFFFFF);
    for (int i = 0; i <= picture.height() / 3; ++i)
        for (int j = 0; j <= picture.width() / 3; ++j)
            if ((i + j) % 2 == 1)
                fillRect(picture, Rect::fromSize(3 * j, 3 * i, 3, 3), 0xC0C0C0);
    // The piece is drawn only for a motif that can be taken; otherwise only the checkerboard
    // shows.
    if (motif_ && refusal.empty())
        DrawShadedPieceCentred(picture, sample, 1);
    samplePreview_ = pictureImage(std::as_const(picture)).copy();
    Image1_->repaint();
    // Releases the sample's copy of the motif between previews; the curve table is overwritten on
    // the next call.
    sample.MotifPicture = Picture();
}

std::string TformNeuSpiel::motifRefusal() const
{
    // A failed load takes precedence; the size check below needs a loaded motif anyway.
    if (loadProblem_)
        return PictureProblemText(*loadProblem_);
    // Oversize is judged on the original size, not on the loaded picture, and refuses only when
    // shrinking large motifs is off.
    if (motif_ && !ShrinkLargeMotifs() &&
        (motif_->original.width > kMaxMotifWidth || motif_->original.height > kMaxMotifHeight))
        return kMotifNotShrunkText;
    return {};
}

void TformNeuSpiel::pieceCountChanged(int wanted)
{
    if (!motif_)
        return;
    const int s = SegmentSizeForCount(motif_->picture.width(), motif_->picture.height(), wanted);
    // A different size moves the bar, whose change redraws the preview once armed.
    if (s != pieceSize())
        teilegroesseScrollbar_->setValue(s);
    else if (armed_)
        updatePreview();  // the box shows the count the size gives, not the typed one
}

void TformNeuSpiel::pieceCountStepped(int steps)
{
    if (!motif_)
        return;
    int s = pieceSize();
    // Each step moves one playable count in the direction of the sign, so steps = 3 calls
    // NextSegmentSizeByCount three times in a row.
    for (int i = 0; i < std::abs(steps); ++i)
        s = NextSegmentSizeByCount(motif_->picture.width(), motif_->picture.height(), s, steps > 0 ? 1 : -1);
    teilegroesseScrollbar_->setValue(s);
}

void TformNeuSpiel::MVButton1Click()
{
    // With no motif, the original size is left empty.
    MotifChoice choice{motif(), motif_ ? motif_->original : PictureSize{}};
    if (auto checked = CheckNewGameChoice(choice, pieceSize(), ShrinkLargeMotifs()); !checked) {
        // A file that gave no motif is named with its reason.
        const bool unreadable = checked.error().kind == Problem::Kind::NotFound && loadProblem_;
        dialogs_.inform(kHintCaption, unreadable
                                          ? UnreadableMotifNotice(std::filesystem::path(triedPath_).filename().string(),
                                                                  *loadProblem_)
                                          : std::string(NewGameChoiceNotice(checked.error())));
        return;
    }
    // Set before accept, so Execute returns true.
    confirmed_ = true;
    accept();
}

void TformNeuSpiel::MVButton3Click()
{
    // Leaves confirmed_ false, so Run returns nothing.
    reject();
}

void TformNeuSpiel::MVButton2Click()
{
    ShowHelpTopic("neuspiel");
}

}  // namespace tesselino
