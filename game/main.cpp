// Tesselino, the jigsaw puzzle game.
#include "game/GameWindows.h"
#include "game/ui/GermanLocale.h"
#include "game/play/ui/UnitMain.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tesselino"));
    tesselino::InstallGermanLocale(application);

    tesselino::GameWindows windows;
    windows.main().show();
    // "puzzle BILD" opens the new game dialog on that picture, "puzzle SPIEL.ppl"
    // loads that game, once the window is up.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        const std::string path = arguments.at(1).toStdString();
        QTimer::singleShot(0, &windows.main(), [&windows, path] { windows.main().openFile(path); });
    }
    return QApplication::exec();
}
