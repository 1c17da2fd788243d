#pragma once
// The drive box and the folder list of the file dialogs, working together:
// the box lists the mounted volumes, the list the path down to the current
// folder and its subfolders (FillFolderList). Choosing a volume or a folder
// moves there, and the dialog hears of every move to list its files.
#include <QDir>
#include <QList>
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

    // A folder offered above the volumes ("Bilder", the motif's folder).
    struct Place {
        QString name;
        QString folder;
    };
    // The places to offer at the next fillDrives; those that are no folder are left out.
    void setPlaces(QList<Place> places) { places_ = std::move(places); }

    // Lists the places and the mounted volumes anew, the volumes sorted by their root.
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
    QList<Place> places_;
};

}  // namespace tesselino
