#pragma once
// The drive box and the folder list of the file dialogs, working together:
// the box lists the mounted volumes, the list the path down to the current
// folder and its subfolders (FillFolderList). Choosing a volume or a folder
// moves there, and the dialog hears of every move to list its files.
#include <QDir>
#include <QObject>
#include <QString>

#include <functional>

class QComboBox;
class QListWidget;

namespace tesselino {

class FolderBrowser : public QObject {
public:
    // extraFilters widens the subfolders listed (QDir::Hidden for hidden ones).
    FolderBrowser(QComboBox& drives, QListWidget& folders, QDir::Filters extraFilters, std::function<void()> moved,
                  QObject* parent);

    // Lists the mounted volumes anew, sorted by their root.
    void fillDrives();
    // Moves to an existing folder; anything else keeps the current one.
    void setFolder(const QString& folder);
    const QString& folder() const { return folder_; }

private:
    QComboBox& drives_;
    QListWidget& folders_;
    QDir::Filters extraFilters_;
    std::function<void()> moved_;
    QString folder_;
};

}  // namespace tesselino
