// Opening a saved game or a picture named on the command line or dropped
// on the main window from a file manager.
#include "game/windows/play/UnitMain.h"

#include "game/persistence/LoadGameFromFile.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace tesselino {

namespace {

// The one local file of a drag; empty for anything else.
QString DraggedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return {};
    const QString path = data->urls().first().toLocalFile();
    return QFileInfo(path).isFile() ? path : QString();
}

}  // namespace

void TformMain::openFile(const std::string& path)
{
    const std::string absolute = QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
    if (IsSavedGameFile(absolute))
        loadGameFile(absolute);
    else
        newGame(absolute);
}

void TformMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DraggedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TformMain::dropEvent(QDropEvent* event)
{
    const QString path = DraggedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    openFile(path.toStdString());
}

}  // namespace tesselino
