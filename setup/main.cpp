// setup: installs the package lying beside it, with the wizard or, given
// --silent, without windows.
#include "platform/HelpOrVersion.h"
#include "platform/ProgramFolder.h"
#include "setup/core/SilentSetup.h"

#ifdef SETUP_WITH_WINDOWS
#include "setup/ui/QtSetupDialogs.h"
#include "setup/ui/UnitMain.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#endif

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Copies the arguments without the program name, so an empty vector means the program was
    // started with no options.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::filesystem::path folder(tesselino::ProgramFolder());
    // Help and version requests are answered first and end the program with the returned code,
    // before any mode is chosen.
    if (const auto answered =
            tesselino::AnswerHelpOrVersion(args, "setup", TESSELINO_VERSION, tesselino::setup::kSetupUsage, std::cout))
        return *answered;
    // The unattended mode needs no display, so no application object.
    if (!args.empty())
        return tesselino::setup::RunSilentSetup(args, folder, std::cout, std::cerr);
#ifdef SETUP_WITH_WINDOWS
    // Reached only with no arguments. The application object must exist before any widget. The
    // translator is a local of main, so it stays alive until exec returns.
    QApplication app(argc, argv);
    QTranslator translator;
    // Loads Qt's own German translations so that standard dialogs and buttons match the
    // installer's German texts; if the file cannot be loaded, Qt's defaults stay.
    if (translator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);
    tesselino::setup::QtSetupDialogs dialogs;
    tesselino::setup::TformMain window(folder, dialogs, tesselino::setup::SetupPlaces::fromEnvironment());
    window.show();
    return app.exec();
#else
    std::cerr << "setup: Dieses Programm wurde ohne Fenster gebaut; installieren Sie mit --silent.\n";
    return 1;
#endif
}
