#include "widgets/MVOpenPicDialogHF.h"

#include "platform/LoadPicture.h"
#include "platform/PictureTexts.h"
#include "platform/RasterOps.h"
#include "widgets/FolderBrowser.h"
#include "widgets/KitFont.h"
#include "widgets/PictureImage.h"
#include "widgets/TLabel90.h"
#include "widgets/TMVButton.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace tesselino {

namespace {

constexpr int kMargin = 10;

Result<LoadedPicture> loadPicture(const std::string& path)
{
    return LoadPicture(path);
}

// The names of every kind of picture the game reads.
bool isPictureName(const QString& name)
{
    static const char* const extensions[] = {".jpg",  ".jpeg", ".jpe", ".jfif", ".png", ".webp",
                                             ".heic", ".heif", ".hif", ".avif", ".bmp", ".dib"};
    for (const char* ext : extensions)
        if (name.endsWith(QLatin1String(ext), Qt::CaseInsensitive))
            return true;
    return false;
}

int roundEven(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

THilfsForm2::THilfsForm2(QWidget* parent) : QDialog(parent), loader_(loadPicture)
{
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
    browser_ = new FolderBrowser(
        *DriveComboBox1, *DirectoryListBox1, {}, [this] { fillFiles(); }, this);
    browser_->fillDrives();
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

void THilfsForm2::fillFiles()
{
    const QSignalBlocker quiet(FileListBox1);
    FileListBox1->clear();
    const QFileInfoList files = QDir(folder()).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        if (!isPictureName(file.fileName()))
            continue;
        auto* item = new QListWidgetItem(file.fileName(), FileListBox1);
        item->setData(Qt::UserRole, file.absoluteFilePath());
    }
}

bool THilfsForm2::selectFile(const QString& name)
{
    const QList<QListWidgetItem*> found = FileListBox1->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    FileListBox1->setCurrentItem(found.first());
    return true;
}

QString THilfsForm2::selectedPath() const
{
    const QListWidgetItem* item = FileListBox1->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

QRect THilfsForm2::previewRect(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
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
    Picture source = picture;
    source.convertTo(24);
    const QRect r = previewRect(source.width(), source.height());
    if (!r.isEmpty())
        stretchCopy(preview, Rect::fromSize(r.x(), r.y(), r.width(), r.height()), source,
                    Rect::fromSize(0, 0, source.width(), source.height()));
    return preview;
}

// A failed preview keeps what was shown and only disables OK.
bool THilfsForm2::showPreview(const QString& path)
{
    if (!isPictureName(path))
        return false;
    const auto picture = loader_(path.toStdString());
    if (!picture) {
        // The picture stays, the label says why this file cannot be taken.
        Label2->setText(QFileInfo(path).fileName() + QLatin1Char('\n') +
                        QString::fromStdString(PictureProblemText(picture.error())));
        return false;
    }
    const Picture preview = previewOf(picture->picture);
    Image1->setPixmap(QPixmap::fromImage(pictureImage(preview)));
    Label2->setText(QFileInfo(path).fileName() + QLatin1Char('\n') + QString::number(picture->original.width) +
                    QStringLiteral(" x ") + QString::number(picture->original.height));
    return true;
}

void THilfsForm2::FileListBox1Click()
{
    const QString path = selectedPath();
    if (path.isEmpty())
        return;
    if (!isPictureName(path))
        return;
    MVButton1->setEnabled(showPreview(path));
}

void THilfsForm2::FileListBox1DblClick()
{
    FileListBox1Click();
    if (MVButton1->isEnabled())
        MVButton1Click();
}

void THilfsForm2::MVButton1Click()
{
    chosen_ = selectedPath();
    confirmed_ = !chosen_.isEmpty();
    closing_ = true;
    accept();
}

void THilfsForm2::MVButton2Click()
{
    closing_ = true;
    QDialog::reject();
}

// Only OK and Abbruch leave the dialog; Escape reaches Abbruch as its key.
void THilfsForm2::reject()
{
}

void THilfsForm2::closeEvent(QCloseEvent* event)
{
    if (!closing_)
        event->ignore();
}

}  // namespace tesselino
