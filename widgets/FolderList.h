#pragma once
// The folder list of the file dialogs: the path from the root down to a
// folder, then that folder's subfolders, each indented by its depth. Each
// item holds its full path as Qt::UserRole data; the folder itself is current.
#include <QDir>
#include <QString>

class QListWidget;

namespace tesselino {

// extraFilters widens the subfolders listed (QDir::Hidden for hidden ones).
void FillFolderList(QListWidget& list, const QString& folder, QDir::Filters extraFilters = {});

}  // namespace tesselino
