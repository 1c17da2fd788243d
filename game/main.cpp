// Tesselino, the jigsaw puzzle game.
#include "game/play/ui/GameWindows.h"
#include "game/play/ui/GermanLocale.h"
#include "game/play/ui/UnitMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tesselino"));
    tesselino::InstallGermanLocale(application);

    tesselino::GameWindows windows;
    windows.main().show();
    return QApplication::exec();
}
