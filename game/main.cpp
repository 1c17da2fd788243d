// Tesselino, the jigsaw puzzle game.
#include "game/GameCommandLine.h"
#include "game/GameWindows.h"
#include "game/persistence/KeptGamePlace.h"
#include "game/windows/kit/GermanLocale.h"
#include "game/windows/play/UnitMain.h"

#include <QApplication>
#include <QTimer>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Help and version need no display: answered before the toolkit starts.
    using tesselino::GameCommandLine;
    const GameCommandLine early = tesselino::ParseGameCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (early.action == GameCommandLine::Action::PrintHelp) {
        std::cout << tesselino::kGameUsage;
        return 0;
    }
    if (early.action == GameCommandLine::Action::PrintVersion) {
        std::cout << "puzzle (Tesselino) " << TESSELINO_VERSION << "\n";
        return 0;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tesselino"));
    QApplication::setApplicationVersion(QStringLiteral(TESSELINO_VERSION));
    // Lets the desktop match the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TESSELINO_APP_ID));
    // What is left once Qt took its own options (-platform and the like).
    std::vector<std::string> arguments;
    for (const QString& argument : QApplication::arguments().mid(1))
        arguments.push_back(argument.toStdString());
    const GameCommandLine command = tesselino::ParseGameCommandLine(arguments);
    if (command.action == GameCommandLine::Action::Refuse) {
        std::cerr << "puzzle: " << command.message << "\n\n" << tesselino::kGameUsage;
        return 2;
    }
    tesselino::InstallGermanLocale(application);

    tesselino::GameWindows windows;
    tesselino::TformMain& main = windows.main();
    main.KeepRunningGame(tesselino::KeptGamePlace::FromEnvironment());
    main.show();
    main.ResumeKeptGame();
    // "puzzle BILD" opens the new game dialog on that picture, "puzzle SPIEL.ppl"
    // loads that game, once the window is up; a resumed game goes only after
    // the usual question.
    if (!command.file.empty()) {
        const std::string path = command.file;
        QTimer::singleShot(0, &main, [&main, path] { main.openFile(path); });
    }
    return QApplication::exec();
}
