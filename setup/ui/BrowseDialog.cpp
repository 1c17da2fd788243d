/*
 * Lets the user pick an install folder. A line edit holds the result, with a folder tree over a
 * file-system model below it and a box of mounted volumes that moves the tree to a volume's root.
 * Choosing in the tree copies the folder's path into the edit, and OK closes only when the edit is
 * not empty, so folder() is read after the dialog ends. The model loads folders in the background,
 * so a keepInView_ flag and deferred scrolling keep the current folder visible as levels arrive,
 * until the user scrolls or clicks.
 */
#include "setup/ui/BrowseDialog.h"

#include "setup/core/SetupDialogs.h"
#include "setup/core/SetupTexts.h"
#include "setup/core/WizardTexts.h"
#include "setup/ui/PageFrame.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>

namespace tesselino::setup {

BrowseDialog::BrowseDialog(SetupDialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dialogs_(dialogs)
{
    setWindowTitle(QString::fromUtf8(texts::kBrowseCaption));
    setFixedSize(320, 300);
    setFont(PageFont());
    // 320 - 10 = 310 leaves a 5-pixel margin on each side, which every control's geometry uses.
    const int width = 320 - 10;

    edit_ = new QLineEdit(this);
    edit_->setGeometry(5, 0, width, edit_->sizeHint().height());
    auto* label = new QLabel(QString::fromUtf8(texts::kBrowseLabel), this);
    // bottom() is the last pixel row, hence the +1; the label sits 5 pixels under the edit, and
    // each later control is placed the same way from the one above.
    label->move(5, edit_->geometry().bottom() + 1 + 5);
    label->adjustSize();

    model_ = new QFileSystemModel(this);
    // Only folders are listed, hidden ones included, without . and .. entries; files never appear,
    // so every path the tree yields is a directory.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    model_->setRootPath(QStringLiteral("/"));
    tree_ = new QTreeView(this);
    tree_->setModel(model_);
    // Column 0 holds the name; all later columns are hidden, so the tree shows names only.
    for (int column = 1; column < model_->columnCount(); ++column)
        tree_->hideColumn(column);
    tree_->header()->hide();
    tree_->setGeometry(5, label->geometry().bottom() + 1 + 15, width, 150);

    volumes_ = new QComboBox(this);
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            volumes_->addItem(volume.rootPath());
    }
    volumes_->setGeometry(5, tree_->geometry().bottom() + 1 + 5, width, volumes_->sizeHint().height());
    // Connected only after the box is filled, so adding the first volume, which makes it current,
    // does not move the tree during construction.
    connect(volumes_, &QComboBox::currentTextChanged, this, [this](const QString& root) {
        tree_->collapseAll();
        showFolder(root);
    });

    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { edit_->setText(model_->filePath(current)); });
    // A click also writes the path, and it turns off keeping in view, because from then on the
    // user decides what is visible.
    connect(tree_, &QTreeView::pressed, this, [this](const QModelIndex& index) {
        keepInView_ = false;
        edit_->setText(model_->filePath(index));
    });

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QString::fromUtf8(texts::kCancelButton), this);
    const int top = height() - 25 - 5;
    ok->setGeometry(5, top, 75, 25);
    cancel->setGeometry(5 + 75 + 5, top, 75, 25);
    ok->setDefault(true);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &BrowseDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The tree starts at the current folder; the edit stays empty until the
    // user picks something.
    const QModelIndex start = model_->index(QDir::currentPath());
    tree_->setCurrentIndex(start);
    tree_->scrollTo(start);
    // setCurrentIndex above fired currentChanged and filled the edit, so the edit is cleared
    // afterwards to start empty.
    edit_->clear();
    // The model lists and sorts folders in the background, and every level
    // that arrives moves the current folder; it is kept in view until the
    // user scrolls or clicks.
    keepInView_ = true;
    // Each signal queues a zero-delay scroll instead of scrolling at once, so it runs after the
    // view has laid out the new rows. The flag is checked again when the scroll runs, because the
    // user may have scrolled in between.
    auto keepInView = [this] {
        if (keepInView_)
            QTimer::singleShot(0, this, [this] {
                if (keepInView_ && tree_->currentIndex().isValid())
                    tree_->scrollTo(tree_->currentIndex(), QAbstractItemView::PositionAtCenter);
            });
    };
    connect(model_, &QFileSystemModel::directoryLoaded, this, keepInView);
    connect(model_, &QAbstractItemModel::rowsInserted, this, keepInView);
    connect(model_, &QAbstractItemModel::layoutChanged, this, keepInView);
    // Scroll-bar actions such as clicks and drags end keeping in view; the view's own scrollTo
    // calls do not go through this signal.
    connect(tree_->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { keepInView_ = false; });
    CentreOnScreen(this);
}

void BrowseDialog::showFolder(const QString& path)
{
    // Turns keeping in view back on, since the new folder's parent levels may still be loading.
    keepInView_ = true;
    const QModelIndex index = model_->index(path);
    tree_->setCurrentIndex(index);
    tree_->scrollTo(index);
    edit_->setText(path);
}

QString BrowseDialog::folder() const
{
    return edit_->text();
}

void BrowseDialog::accept()
{
    // An empty edit keeps the dialog open with a notice. Any non-empty text, even a path that does
    // not exist, is accepted as it stands.
    if (edit_->text().isEmpty()) {
        dialogs_.message(texts::kNoticeCaption, texts::kBrowseEmpty, SetupIcon::Information);
        return;
    }
    QDialog::accept();
}

}  // namespace tesselino::setup
