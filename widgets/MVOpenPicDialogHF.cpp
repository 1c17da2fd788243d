/*
 * Builds the picture dialog with fixed widget positions and ties its parts together. A
 * FolderBrowser drives the box and the folder list and calls fillFiles on every move. Selecting a
 * file previews it through loader_, and OK is enabled only while the last preview succeeded. OK, a
 * double click or Enter in the name field set chosen_ and confirmed_ and accept; only
 * MVButton2Click rejects. closing_ tells closeEvent and Edit1Enter that the dialog is leaving.
 */
#include "widgets/MVOpenPicDialogHF.h"

#include "platform/LoadPicture.h"
#include "platform/PictureTexts.h"
#include "platform/RasterOps.h"
#include "platform/UserFolders.h"
#include "widgets/FolderBrowser.h"
#include "widgets/KitFont.h"
#include "widgets/PictureImage.h"
#include "widgets/ShownFileName.h"
#include "widgets/TLabel90.h"
#include "widgets/TMVButton.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace tesselino {

namespace {

// This is the total margin on each axis; previewRect centres the picture, so each side gets half
// of it.
constexpr int kMargin = 10;

// This is the default loader_: previews read files with LoadPicture unless setLoader replaces it.
Result<LoadedPicture> loadPicture(const std::string& path)
{
    return LoadPicture(path);
}

// The names of every kind of picture the game reads.
bool isPictureName(const QString& name)
{
    // Only the ending counts, without regard to case: "A.JPG" matches, "a.jpg.txt" does not.
    static const char* const extensions[] = {".jpg",  ".jpeg", ".jpe", ".jfif", ".png", ".webp",
                                             ".heic", ".heif", ".hif", ".avif", ".bmp", ".dib"};
    for (const char* ext : extensions)
        if (name.endsWith(QLatin1String(ext), Qt::CaseInsensitive))
            return true;
    return false;
}

int roundEven(double v)
{
    // nearbyint rounds to the nearest integer under the current rounding mode, which by default
    // breaks ties to even.
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

THilfsForm2::THilfsForm2(QWidget* parent) : QDialog(parent), loader_(loadPicture)
{
    // CustomizeWindowHint drops the default title-bar buttons, so no close button is offered;
    // WindowTitleHint keeps the title.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(558, 380);

    Label901 = new TLabel90(this);
    Label901->setObjectName(QStringLiteral("Label901"));
    Label901->setGeometry(0, 0, 25, 380);

    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    DriveComboBox1->setGeometry(32, 8, 249, 22);

    DirectoryListBox1 = new QListWidget(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setGeometry(32, 32, 249, 121);

    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setGeometry(32, 160, 249, 169);

    Label3 = new QLabel(QStringLiteral("Name oder Pfad:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(32, 331, 249, 15);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(32, 346, 249, 22);
    auto* completer = new QCompleter(this);
    // Rooted at the empty path, the model lets the completer suggest files and folders anywhere on
    // the file system; the completer is its parent.
    auto* model = new QFileSystemModel(completer);
    model->setRootPath(QString());
    model->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    completer->setModel(model);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    Edit1->setCompleter(completer);

    Label1 = new QLabel(QStringLiteral("Vorschau"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(312, 44, 201, 16);

    auto* bevel = new QFrame(this);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bevel->setGeometry(310, 62, kPreviewSize + 4, kPreviewSize + 4);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(312, 64, kPreviewSize, kPreviewSize);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(312, 272, 201, 40);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    MVButton1 = new TMVButton(this);
    MVButton1->setObjectName(QStringLiteral("MVButton1"));
    MVButton1->setCaption(QStringLiteral("OK"));
    MVButton1->setColor(QColor(0, 255, 0));
    MVButton1->setDefault(true);
    // OK starts disabled, and only a successful preview enables it.
    MVButton1->setEnabled(false);
    MVButton1->setGeometry(312, 346, 97, 22);

    MVButton2 = new TMVButton(this);
    MVButton2->setObjectName(QStringLiteral("MVButton2"));
    MVButton2->setCaption(QStringLiteral("Abbruch"));
    MVButton2->setColor(QColor(255, 0, 0));
    MVButton2->setCancel(true);
    MVButton2->setGeometry(416, 346, 97, 22);

    connect(MVButton1, &TMVButton::clicked, this, &THilfsForm2::MVButton1Click);
    connect(MVButton2, &TMVButton::clicked, this, &THilfsForm2::MVButton2Click);
    connect(FileListBox1, &QListWidget::itemSelectionChanged, this, &THilfsForm2::FileListBox1Click);
    connect(FileListBox1, &QListWidget::itemDoubleClicked, this, &THilfsForm2::FileListBox1DblClick);
    connect(Edit1, &QLineEdit::returnPressed, this, &THilfsForm2::Edit1Enter);
    // Every move of the browser refills the file list.
    browser_ = new FolderBrowser(
        *DriveComboBox1, *DirectoryListBox1, {}, [this] { fillFiles(); }, this);
    // browser_ must exist before setPlaces runs. On this first call no folder is set yet, so
    // setPlaces does not move.
    setPlaces({});
    setFolder(QDir::currentPath());
}

void THilfsForm2::setTitle(const QString& title)
{
    setWindowTitle(title);
    Label901->setCaption(QLatin1Char(' ') + title);
}

void THilfsForm2::setFolder(const QString& folder)
{
    browser_->setFolder(folder);
}

void THilfsForm2::setPlaces(const QString& motifFolder)
{
    QList<FolderBrowser::Place> places = {
        {QStringLiteral("Persönlicher Ordner"), QString::fromStdString(HomeFolder())},
        {QStringLiteral("Bilder"), QString::fromStdString(UserDir("XDG_PICTURES_DIR", "Pictures"))},
        {QStringLiteral("Schreibtisch"), QString::fromStdString(UserDir("XDG_DESKTOP_DIR", "Desktop"))},
        {QStringLiteral("Downloads"), QString::fromStdString(UserDir("XDG_DOWNLOAD_DIR", "Downloads"))},
    };
    if (!motifFolder.isEmpty())
        places.append({QStringLiteral("Ordner des Motivs"), motifFolder});
    browser_->setPlaces(places);
    // fillDrives clears the box, so the current folder is set again; this reselects its box entry
    // and refreshes both lists.
    browser_->fillDrives();
    if (!folder().isEmpty())
        setFolder(folder());
}

void THilfsForm2::fillFiles()
{
    // Blocking signals keeps clear() from emitting itemSelectionChanged, which would run
    // FileListBox1Click on the emptied list.
    const QSignalBlocker quiet(FileListBox1);
    FileListBox1->clear();
    const QFileInfoList files = QDir(folder()).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        if (!isPictureName(file.fileName()))
            continue;
        auto* item = new QListWidgetItem(ShownFileName(file.fileName()), FileListBox1);
        // The shown name can differ from the file name, so each item keeps its absolute path for
        // selectedPath and selectFile.
        item->setData(Qt::UserRole, file.absoluteFilePath());
    }
}

bool THilfsForm2::selectFile(const QString& name)
{
    for (int i = 0; i < FileListBox1->count(); ++i) {
        QListWidgetItem* item = FileListBox1->item(i);
        // Names are compared exactly, case included. setCurrentItem selects the item, which emits
        // the selection signal and so previews it.
        if (QFileInfo(item->data(Qt::UserRole).toString()).fileName() == name) {
            FileListBox1->setCurrentItem(item);
            return true;
        }
    }
    return false;
}

QString THilfsForm2::selectedPath() const
{
    const QListWidgetItem* item = FileListBox1->currentItem();
    // An item can stay current after clearSelection, so only a current item that is also selected
    // counts.
    return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

QRect THilfsForm2::previewRect(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    // Example: 400 x 300 gives a factor of min(191/400, 191/300) = 0.4775, so the picture is 191 x
    // 143 at (5, 29). A zero or negative side gives an empty rectangle.
    const double factor = std::min(static_cast<double>(kPreviewSize - kMargin) / width,
                                   static_cast<double>(kPreviewSize - kMargin) / height);
    const int w = roundEven(width * factor);
    const int h = roundEven(height * factor);
    return {(kPreviewSize - w) / 2, (kPreviewSize - h) / 2, w, h};
}

Picture THilfsForm2::previewOf(const Picture& picture)
{
    Picture preview(kPreviewSize, kPreviewSize, 24);
    preview.fill(0xFFFFFF);
    // Converting a copy to 24 bits lets a source of any depth be stretched into the 24-bit
    // preview, and the caller's picture is left as it was.
    Picture source = picture;
    source.convertTo(24);
    const QRect r = previewRect(source.width(), source.height());
    // With an empty rectangle the preview stays plain white.
    if (!r.isEmpty())
        stretchCopy(preview, Rect::fromSize(r.x(), r.y(), r.width(), r.height()), source,
                    Rect::fromSize(0, 0, source.width(), source.height()));
    return preview;
}

// A failed preview keeps what was shown and only disables OK.
bool THilfsForm2::showPreview(const QString& path)
{
    // Names the game cannot read are refused before the loader is called.
    if (!isPictureName(path))
        return false;
    const auto picture = loader_(path.toStdString());
    if (!picture) {
        // The picture stays, the label says why this file cannot be taken.
        Label2->setText(ShownFileName(QFileInfo(path).fileName()) + QLatin1Char('\n') +
                        QString::fromStdString(PictureProblemText(picture.error())));
        return false;
    }
    const Picture preview = previewOf(picture->picture);
    Image1->setPixmap(QPixmap::fromImage(pictureImage(preview)));
    // The size shown is the original size the loader reports, not the size of the loaded picture.
    Label2->setText(ShownFileName(QFileInfo(path).fileName()) + QLatin1Char('\n') +
                    QString::number(picture->original.width) + QStringLiteral(" x ") +
                    QString::number(picture->original.height));
    return true;
}

void THilfsForm2::FileListBox1Click()
{
    const QString path = selectedPath();
    // With no selection, OK keeps its state.
    if (path.isEmpty())
        return;
    if (!isPictureName(path))
        return;
    MVButton1->setEnabled(showPreview(path));
}

void THilfsForm2::FileListBox1DblClick()
{
    // The preview is redone first, so the state of OK matches the double-clicked item.
    FileListBox1Click();
    if (MVButton1->isEnabled())
        MVButton1Click();
}

void THilfsForm2::MVButton1Click()
{
    chosen_ = selectedPath();
    // Without a selected item the dialog still closes, but unconfirmed, so Execute returns no
    // file.
    confirmed_ = !chosen_.isEmpty();
    // closeEvent lets the window close only once closing_ is set.
    closing_ = true;
    accept();
}

QString THilfsForm2::typedPath() const
{
    QString text = Edit1->text().trimmed();
    // Example: "~/x.jpg" becomes the home folder plus "/x.jpg", and "../a.png" is resolved against
    // the current folder and cleaned.
    if (text.startsWith(QLatin1String("file://")))
        text = QUrl(text).toLocalFile();
    if (text == QLatin1String("~") || text.startsWith(QLatin1String("~/")))
        text = QString::fromStdString(HomeFolder()) + text.mid(1);
    if (text.isEmpty())
        return {};
    return QDir::cleanPath(QDir(folder()).absoluteFilePath(text));
}

void THilfsForm2::Edit1Enter()
{
    // Once OK or Abbruch has run, further Enter presses do nothing.
    if (closing_)
        return;
    const QString path = typedPath();
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (info.isDir()) {
        setFolder(path);
        Edit1->clear();
        return;
    }
    if (!info.isFile()) {
        Label2->setText(ShownFileName(info.fileName()) + QStringLiteral("\nDiese Datei gibt es nicht."));
        MVButton1->setEnabled(false);
        return;
    }
    // Moving to the file's folder refills the file list, so selectFile looks among that folder's
    // pictures.
    setFolder(info.absolutePath());
    // A picture the list shows is selected there; any other file is tried as it is.
    if (!selectFile(info.fileName())) {
        // With no selection in the list, selectedPath is empty, so the typed path itself becomes
        // chosen_ when its preview succeeds.
        FileListBox1->clearSelection();
        if (!showPreview(path)) {
            // A failed load has already set its reason in the label; only names without a picture
            // extension get this text.
            if (!isPictureName(path))
                Label2->setText(ShownFileName(info.fileName()) +
                                QStringLiteral("\nDiese Datei ist kein Bild, das Tesselino lesen kann."));
            MVButton1->setEnabled(false);
            return;
        }
        MVButton1->setEnabled(true);
        chosen_ = path;
        confirmed_ = true;
        closing_ = true;
        accept();
        return;
    }
    // Selecting the file has already previewed it; OK is taken only if that preview succeeded.
    Edit1->clear();
    if (MVButton1->isEnabled())
        MVButton1Click();
}

void THilfsForm2::MVButton2Click()
{
    closing_ = true;
    // The base reject is called directly, because this class's own reject does nothing.
    QDialog::reject();
}

// Only OK and Abbruch leave the dialog; Escape reaches Abbruch as its key.
void THilfsForm2::reject()
{
}

void THilfsForm2::closeEvent(QCloseEvent* event)
{
    // A close request that reaches closeEvent is refused until OK or Abbruch has set closing_.
    if (!closing_)
        event->ignore();
}

}  // namespace tesselino
