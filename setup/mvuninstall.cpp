// mvuninstall: removes an installation made by setup, from the
// mvuninstall.dat that lies beside it. Asks on the terminal, or in windows
// when started from the menu.
#include "platform/HelpOrVersion.h"
#include "platform/ProgramFolder.h"
#include "setup/core/SetupTexts.h"
#include "setup/core/UninstallCommand.h"

#ifdef UNINSTALL_WITH_WINDOWS
#include "setup/ui/QtSetupDialogs.h"

#include <QApplication>
#endif

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace tesselino::setup;

// Printed for --help and, after the error line, for an unknown option.
const char* const kUsage = "Aufruf: mvuninstall [--yes] [--windows]\n"
                           "\n"
                           "Entfernt die Installation, deren mvuninstall.dat im Ordner dieses Programms\n"
                           "liegt: alle aufgezeichneten Dateien und Verknüpfungen, die dabei leer\n"
                           "gewordenen Ordner und den Eintrag in der Registrierung.\n"
                           "  --yes       ohne Rückfrage\n"
                           "  --windows   fragt und antwortet in Fenstern (so startet es der Menüeintrag);\n"
                           "              ohne Konsole geschieht das von selbst, wenn ein Bildschirm da ist\n"
                           "  --help      zeigt diese Hilfe\n"
                           "  --version   zeigt die Version\n"
                           "Rückgabe: 0 entfernt, 1 nicht alles entfernt, 2 falscher Aufruf oder abgelehnt.\n";

// Messages on the console: errors to stderr, the rest to stdout; the
// question is answered on the terminal.
class ConsoleDialogs : public SetupDialogs {
public:
    // The caption is ignored on the console. Errors go to stderr with the program's name in front,
    // so they stay apart from the normal output on stdout.
    void message(const std::string&, const std::string& text, SetupIcon icon) override
    {
        if (icon == SetupIcon::Error)
            std::cerr << "mvuninstall: " << text << "\n";
        else
            std::cout << text << "\n";
    }
    bool ask(const std::string&, const std::string& text) override
    {
        // Flushes so the question appears before getline blocks, because it ends without a
        // newline.
        std::cout << text << " (j/n) " << std::flush;
        std::string answer;
        std::getline(std::cin, answer);
        // Only j, J, ja or Ja count as yes. Any other answer, an empty line or the end of input
        // (getline fails and leaves answer empty) counts as no.
        return answer == "j" || answer == "J" || answer == "ja" || answer == "Ja";
    }
};

bool HasDisplay()
{
    // A non-empty DISPLAY or WAYLAND_DISPLAY is taken to mean a screen is available; a variable
    // that is set but empty counts as unset.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    bool confirmed = false;
    bool windows = false;
    if (const auto answered = tesselino::AnswerHelpOrVersion(args, "mvuninstall", TESSELINO_VERSION, kUsage, std::cout))
        return *answered;
    // Every argument must be --yes or --windows. The first other one prints the usage and ends
    // with UninstallRefused before anything is removed. Repeated options are harmless.
    for (const std::string& arg : args) {
        if (arg == "--yes") {
            confirmed = true;
        } else if (arg == "--windows") {
            windows = true;
        } else {
            std::cerr << "mvuninstall: unbekannte Option \"" << arg << "\"\n\n" << kUsage;
            return UninstallRefused;
        }
    }

    const std::filesystem::path folder(tesselino::ProgramFolder());
    const SetupPlaces places = SetupPlaces::fromEnvironment();
    // Started by a file manager there is no terminal to ask on, but a screen.
    const bool terminal = isatty(STDIN_FILENO);
    // Windows are chosen on their own only when nothing else was decided: no --windows, no --yes,
    // no terminal on stdin, and a display. With --yes the program stays on the console path and
    // removes without asking.
    if (!windows && !confirmed && !terminal && HasDisplay())
        windows = true;
#ifdef UNINSTALL_WITH_WINDOWS
    // The application object lives only inside this branch and is created before QtSetupDialogs.
    // The list of removed items goes into a string stream that is then dropped, since no console
    // is there to show it.
    if (windows) {
        QApplication app(argc, argv);
        QtSetupDialogs dialogs;
        std::ostringstream removed;
        return RunUninstallCommand(folder, places, confirmed, dialogs, removed);
    }
#else
    // In a build without windows, a window request, whether given or chosen on its own, is refused
    // rather than falling back to the console.
    if (windows) {
        std::cerr << "mvuninstall: Dieses Programm wurde ohne Fenster gebaut; rufen Sie es in einer Konsole auf.\n";
        return UninstallRefused;
    }
#endif
    // Without --yes the question needs a terminal to read the answer from; with neither, nothing
    // is asked and nothing is removed.
    if (!confirmed && !terminal) {
        std::cerr << "mvuninstall: Ohne Konsole und ohne Bildschirm nur mit --yes.\n";
        return UninstallRefused;
    }
    ConsoleDialogs dialogs;
    return RunUninstallCommand(folder, places, confirmed, dialogs, std::cout);
}
