// Tesselino, the jigsaw puzzle game.
#include "game/GameWindows.h"
#include "game/persistence/KeptGamePlace.h"
#include "game/windows/kit/GermanLocale.h"
#include "game/windows/play/UnitMain.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tesselino"));
    tesselino::InstallGermanLocale(application);

    tesselino::GameWindows windows;
    tesselino::TformMain& main = windows.main();
    main.KeepRunningGame(tesselino::KeptGamePlace::FromEnvironment());
    main.show();
    main.ResumeKeptGame();
    // "puzzle BILD" opens the new game dialog on that picture, "puzzle SPIEL.ppl"
    // loads that game, once the window is up; a resumed game goes only after
    // the usual question.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        const std::string path = arguments.at(1).toStdString();
        QTimer::singleShot(0, &main, [&main, path] { main.openFile(path); });
    }
    return QApplication::exec();
}
