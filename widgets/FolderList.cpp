/*
 * Builds the list in two parts: the chain of folders from the root down to folder, found by
 * climbing with cdUp, then folder's subfolders sorted by name regardless of case. Each item is
 * indented by two spaces per level of depth.
 */
#include "widgets/FolderList.h"

#include <QFileInfo>
#include <QListWidget>
#include <QStyle>

namespace tesselino {

void FillFolderList(QListWidget& list, const QString& folder, QDir::Filters extraFilters)
{
    list.clear();
    QStringList chain;
    // The loop stops at the root or when cdUp fails, and prepending puts the root first. For
    // /srv/pics the chain is /, /srv and /srv/pics at depths 0, 1 and 2, and its subfolders get
    // depth 3.
    for (QDir dir(folder);;) {
        chain.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp())
            break;
    }
    const QIcon open = list.style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = list.style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto add = [&list](const QString& path, const QString& name, int depth, const QIcon& icon) {
        auto* item = new QListWidgetItem(icon, QString(2 * depth, QLatin1Char(' ')) + name, &list);
        item->setData(Qt::UserRole, path);
        return item;
    };
    for (int i = 0; i < chain.size(); ++i) {
        // Only the root is shown by its full path; every other folder is shown by its last
        // component.
        const QString name = i == 0 ? chain[i] : QFileInfo(chain[i]).fileName();
        QListWidgetItem* item = add(chain[i], name, i, open);
        if (i == chain.size() - 1)
            list.setCurrentItem(item);
    }
    const QFileInfoList subfolders =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | extraFilters, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& sub : subfolders)
        add(sub.absoluteFilePath(), sub.fileName(), static_cast<int>(chain.size()), closed);
}

}  // namespace tesselino
