/*
 * Keeps a drive box and a folder list in step. Choosing an entry in the box, or activating a
 * folder in the list, calls setFolder with the path stored as that item's data. setFolder refills
 * the list, selects the matching box entry and calls moved. fillDrives rebuilds the box but does
 * not reselect the current folder.
 */
#include "widgets/FolderBrowser.h"

#include "widgets/FolderList.h"

#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QStorageInfo>
#include <QStyle>

#include <algorithm>

namespace tesselino {

FolderBrowser::FolderBrowser(QComboBox& drives, QListWidget& folders, QDir::Filters extraFilters,
                             std::function<void()> moved, QObject* parent)
    : QObject(parent), drives_(drives), folders_(folders), extraFilters_(extraFilters), moved_(std::move(moved))
{
    // activated is emitted only for the user's choices, so refilling the box never moves the
    // folder.
    connect(&drives_, &QComboBox::activated, this,
            [this](int index) { setFolder(drives_.itemData(index).toString()); });
    connect(&folders_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { setFolder(item->data(Qt::UserRole).toString()); });
}

void FolderBrowser::fillDrives()
{
    drives_.clear();
    const QIcon folderIcon = drives_.style()->standardIcon(QStyle::SP_DirIcon);
    for (const Place& place : places_)
        if (QFileInfo(place.folder).isDir())
            drives_.addItem(folderIcon, place.name, QDir::cleanPath(QFileInfo(place.folder).absoluteFilePath()));
    // The separator is added only when at least one place is listed.
    if (drives_.count() > 0)
        drives_.insertSeparator(drives_.count());
    QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    std::sort(volumes.begin(), volumes.end(),
              [](const QStorageInfo& a, const QStorageInfo& b) { return a.rootPath() < b.rootPath(); });
    const QIcon icon = drives_.style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const QStorageInfo& volume : volumes) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        QString label = volume.rootPath();
        // The display name is appended only when it differs from the root path.
        if (!volume.displayName().isEmpty() && volume.displayName() != volume.rootPath())
            label += QStringLiteral("  [") + volume.displayName() + QLatin1Char(']');
        drives_.addItem(icon, label, volume.rootPath());
    }
}

void FolderBrowser::setFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return;
    folder_ = QDir::cleanPath(info.absoluteFilePath());
    // A place when the folder is one, else the volume it lies on.
    int drive = drives_.findData(folder_);
    if (drive < 0)
        drive = drives_.findData(QStorageInfo(folder_).rootPath());
    if (drive >= 0)
        drives_.setCurrentIndex(drive);
    FillFolderList(folders_, folder_, extraFilters_);
    if (moved_)
        moved_();
}

}  // namespace tesselino
