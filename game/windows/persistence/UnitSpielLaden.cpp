/*
 * Lets the player pick a saved game. A FolderBrowser drives the drive box and folder list, and
 * each folder change relists that folder's .ppl files with their status and modification time.
 * Selecting a row reads the game's header and preview into the labels on the right and enables
 * "OK". Execute clears the details, opens at the remembered games folder and runs modally. "OK"
 * stores the current folder as a setting and accepts, leaving selectedGamePath_ as the path of the
 * last selected row.
 */
#include "game/windows/persistence/UnitSpielLaden.h"

#include "game/engine/FormatPlayTime.h"
#include "game/persistence/FileFolders.h"
#include "game/persistence/LoadGameFromFile.h"
#include "game/persistence/SavedGameFile.h"
#include "game/persistence/SavedGameStatus.h"
#include "game/persistence/Settings.h"
#include "game/windows/kit/CentreOnScreen.h"
#include "game/windows/kit/DialogParts.h"
#include "game/windows/kit/ShowHelpTopic.h"
#include "platform/FileBytes.h"
#include "widgets/FittedText.h"
#include "widgets/FolderBrowser.h"
#include "widgets/KitFont.h"
#include "widgets/PictureImage.h"
#include "widgets/TLabel90.h"
#include "widgets/TMVButton.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QTreeWidget>

#include <algorithm>

namespace tesselino {

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect bounds)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(bounds);
    return l;
}

}  // namespace

TformSpielLaden::TformSpielLaden(QWidget* parent) : QDialog(parent)
{
    SetUpFixedDialog(*this, QStringLiteral("formSpielLaden"), QStringLiteral("Spiel laden..."), 593, 345);

    Label901_ = MakeCaptionStrip(*this, QStringLiteral(" Spiel laden..."));
    // The columns start past the caption strip, so the strip's width shifts the whole layout.
    const int left = Label901_->width() + 8;

    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    DriveComboBox1->setGeometry(left, 8, 200, 22);
    DirectoryListBox1 = new QListWidget(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setGeometry(left, 34, 200, 120);

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(left, 160, 330, 176);
    ListView1->setRootIsDecorated(false);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setHeaderLabels({QStringLiteral("Dateiname"), QStringLiteral("Status"), QStringLiteral("Gespeichert")});
    ListView1->setColumnWidth(0, 140);
    ListView1->setColumnWidth(1, 80);
    ListView1->setColumnWidth(2, 90);

    // The right column starts 10 pixels past the 330-pixel file list.
    const int right = left + 340;
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Panel1"));
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The 110-pixel sunken frame holds a 100-by-100 preview with a 5-pixel border on each side.
    frame->setGeometry(right + 60, 8, 110, 110);
    Image1 = new QLabel(frame);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(5, 5, 100, 100);

    // The right column runs to 8 pixels short of the 593-pixel dialog edge.
    const int labelWidth = 593 - right - 8;
    MakeLabel(this, "Label1", QStringLiteral("Spielername:"), QRect(right, 126, labelWidth, 15));
    Label4 = MakeLabel(this, "Label4", {}, QRect(right + 8, 141, labelWidth - 8, 15));
    MakeLabel(this, "Label2", QStringLiteral("Anzahl Teile:"), QRect(right, 158, labelWidth, 15));
    Label5 = MakeLabel(this, "Label5", {}, QRect(right + 8, 173, labelWidth - 8, 15));
    MakeLabel(this, "Label3", QStringLiteral("Bislang benötigte Zeit:"), QRect(right, 190, labelWidth, 15));
    Label6 = MakeLabel(this, "Label6", {}, QRect(right + 8, 205, labelWidth - 8, 15));
    MakeLabel(this, "Label7", QStringLiteral("Original-Bild eingebettet:"), QRect(right, 222, labelWidth, 15));
    Label8 = MakeLabel(this, "Label8", {}, QRect(right + 8, 237, labelWidth - 8, 15));
    Label9 = MakeLabel(this, "Label9", QStringLiteral("Kommentar:"), QRect(right, 254, labelWidth, 15));
    Label10 = MakeLabel(this, "Label10", {}, QRect(right + 8, 269, labelWidth - 8, 30));
    Label10->setWordWrap(true);
    Label10->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Three buttons share the column minus two 4-pixel gaps. For example, labelWidth 170 gives
    // (170 - 8) / 3 = 54, and 3 × 54 + 2 × 4 = 170.
    const int buttonWidth = (labelWidth - 8) / 3;
    const OkCancelHelpRow buttons = MakeOkCancelHelpRow(this, QPoint(right, 308), QSize(buttonWidth, 28), 4);
    MVButton1 = buttons.ok;
    MVButton2 = buttons.cancel;
    MVButton3 = buttons.help;

    browser_ = new FolderBrowser(
        *DriveComboBox1, *DirectoryListBox1, QDir::Hidden, [this] { DirectoryListBox1Change(); }, this);
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, &TformSpielLaden::ListView1Click);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1DblClick(); });
    connect(MVButton1, &TMVButton::clicked, this, &TformSpielLaden::MVButton1Click);
    connect(MVButton2, &TMVButton::clicked, this, &TformSpielLaden::MVButton2Click);
    connect(MVButton3, &TMVButton::clicked, this, &TformSpielLaden::MVButton3Click);

    // The drives are filled after the signals are connected, and the details start empty.
    browser_->fillDrives();
    clearDetails();
}

// Names and comments may be longer than their label, or one unbroken word:
// they are wrapped anywhere and cut with "..."; the tip holds the whole text.
void TformSpielLaden::showFitted(QLabel* label, const QString& text)
{
    // Counts how many text lines fit the label, at least one. For example, Label10 at 30 pixels
    // high with a 15-pixel line spacing gets 2 lines, and Label4 at 15 pixels gets 1.
    const int lines = std::max(1, label->height() / QFontMetrics(label->font()).lineSpacing());
    label->setText(FitText(text, label->font(), label->contentsRect().width(), lines));
    label->setToolTip(text);
}

void TformSpielLaden::clearDetails()
{
    // Label9 is not cleared, because it holds the fixed "Kommentar:" caption; it is only hidden
    // below.
    for (QLabel* l : {Label4, Label5, Label6, Label8, Label10}) {
        l->clear();
        l->setToolTip({});
    }
    Label9->hide();
    Label10->hide();
    Image1->clear();
}

bool TformSpielLaden::Execute()
{
    accepted_ = false;
    // "OK" stays disabled until a row is selected; ListView1Click turns it on.
    MVButton1->setEnabled(false);
    clearDetails();
    CentreOnScreen(this);
    // The folder of the last load or save, else the game's folder in the documents.
    const QString start = QString::fromStdString(OpenFolder(FileKind::Games));
    // Listed anew on every opening, so a game saved since the last one is there.
    setFolder(start);
    exec();
    return accepted_;
}

void TformSpielLaden::setFolder(const QString& folder)
{
    browser_->setFolder(folder);
}

void TformSpielLaden::DirectoryListBox1Change()
{
    // Clearing and refilling would otherwise fire itemSelectionChanged for each change; instead,
    // one ListView1Click at the end updates the details and "OK" for the new list.
    const QSignalBlocker quiet(ListView1);
    // paths_ is rebuilt in step with the rows, one entry per listed file in the same order.
    paths_.clear();
    ListView1->clear();
    QDir dir(folder());
    dir.setNameFilters({QStringLiteral("*.ppl")});
    // Hidden and system files are listed too, and the rows keep the order the directory returns.
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    dir.setSorting(QDir::Unsorted);
    for (const QFileInfo& file : dir.entryInfoList()) {
        paths_.push_back(file.absoluteFilePath().toStdString());
        // A file that is no saved game still gets its row, without a status.
        QString status;
        // The whole file is read and parsed only to get its status; if either step fails, the
        // status stays empty.
        if (auto bytes = ReadFileBytes(paths_.back()))
            if (auto game = ParseSavedGame(*bytes))
                status = QString::fromStdString(StatusText(StatusOf(*game)));
        new QTreeWidgetItem(ListView1, {file.fileName(), status,
                                        QLocale().toString(file.lastModified(), QStringLiteral("dd.MM.yy HH:mm"))});
    }
    ListView1Click();
}

bool TformSpielLaden::selectFile(const QString& name)
{
    // The old selection goes first, so a name that is not found (or an empty one) leaves no row
    // selected and "OK" disabled.
    ListView1->clearSelection();
    bool found = false;
    for (int i = 0; i < ListView1->topLevelItemCount() && !name.isEmpty(); ++i)
        if (ListView1->topLevelItem(i)->text(0) == name) {
            ListView1->setCurrentItem(ListView1->topLevelItem(i));
            found = true;
            break;
        }
    // Called explicitly so the details match the result either way; returns whether a row was
    // selected.
    ListView1Click();
    return found;
}

void TformSpielLaden::ListView1Click()
{
    // Cleared first, so a game without a comment or preview does not keep the previous game's.
    clearDetails();
    const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
    if (selected.isEmpty()) {
        MVButton1->setEnabled(false);
        return;
    }
    MVButton1->setEnabled(true);
    // The path is built from the current folder and the row's file name, not from paths_.
    selectedGamePath_ = (folder() + QLatin1Char('/') + selected.front()->text(0)).toStdString();
    const auto header = ReadSavedGameHeader(selectedGamePath_);
    if (!header) {
        // Unreadable files stay selectable: loading them explains what is wrong.
        Label4->setText(QStringLiteral("(unlesbar)"));
        return;
    }
    // header_ changes only on a readable header; after an unreadable file it keeps the previous
    // game's header.
    header_ = *header;
    showFitted(Label4, QString::fromStdString(HeaderText(header_.PlayerName)));
    Label5->setText(QString::number(header_.PieceCount));
    Label8->setText(header_.MotifIncluded ? QStringLiteral("Ja") : QStringLiteral("Nein"));
    Label6->setText(QString::fromStdString(FormatPlayTime(header_.ElapsedMs)));
    // The comment is shown here only when it is included and not set to appear when the game
    // loads.
    if (header_.CommentIncluded && !header_.ShowCommentOnLoad) {
        showFitted(Label10, QString::fromStdString(HeaderText(header_.Comment)));
        Label9->show();
        Label10->show();
    }
    const Picture preview = ReadSavedGamePreview(selectedGamePath_);
    // With no preview, Image1 stays empty from clearDetails.
    if (!preview.empty())
        Image1->setPixmap(QPixmap::fromImage(pictureImage(preview).copy()));
}

void TformSpielLaden::ListView1DblClick()
{
    // The details and "OK" are refreshed for the clicked row first; the double-click accepts only
    // if a row is selected.
    ListView1Click();
    if (MVButton1->isEnabled())
        MVButton1Click();
}

void TformSpielLaden::MVButton1Click()
{
    // Set before done(), so Execute returns true.
    accepted_ = true;
    if (!WriteSetting("spielladenpath", folder().toStdString())) {
        // Only the next load dialog's starting folder is lost; the game loads all the same.
    }
    done(QDialog::Accepted);
}

void TformSpielLaden::MVButton2Click()
{
    done(QDialog::Rejected);
}

void TformSpielLaden::MVButton3Click()
{
    // Opens the same help topic as the save options dialog.
    ShowHelpTopic("spiele");
}

}  // namespace tesselino
