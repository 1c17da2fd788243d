// mvuninstall: removes an installation made by setup, from the
// mvuninstall.dat that lies beside it.
#include "platform/ProgramFolder.h"
#include "setup/core/PathText.h"
#include "setup/core/SetupTexts.h"
#include "setup/core/Uninstaller.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Printed for --help and after any unknown option; the exit codes it lists are the ones main
// returns.
const char* const kUsage = "Aufruf: mvuninstall [--yes]\n"
                           "\n"
                           "Entfernt die Installation, deren mvuninstall.dat im Ordner dieses Programms\n"
                           "liegt: alle aufgezeichneten Dateien und Verknüpfungen, die dabei leer\n"
                           "gewordenen Ordner und den Eintrag in der Registrierung.\n"
                           "  --yes   ohne Rückfrage (nötig, wenn keine Konsole fragen kann)\n"
                           "Rückgabe: 0 entfernt, 1 nicht alles entfernt, 2 falscher Aufruf oder abgelehnt.\n";

}  // namespace

int main(int argc, char** argv)
{
    using namespace tesselino::setup;
    const std::vector<std::string> args(argv + 1, argv + argc);
    bool confirmed = false;
    // Arguments are handled in order. "--yes --help" prints help, but "--bogus --help" fails with
    // 2 before reaching --help.
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg != "--yes") {
            std::cerr << "mvuninstall: unbekannte Option \"" << arg << "\"\n\n" << kUsage;
            return 2;
        }
        confirmed = true;
    }

    // The data file is looked up in this program's own folder, not the current directory, so the
    // tool works from anywhere.
    const std::filesystem::path folder(tesselino::ProgramFolder());
    auto uninstaller = Uninstaller::load(folder, SetupPlaces::fromEnvironment());
    if (!uninstaller) {
        std::cerr << "mvuninstall: Die Deinstallationsdaten " << Uninstaller::dataFilePath(folder)
                  << " lassen sich nicht lesen: "
                  << (uninstaller.error().kind == tesselino::Problem::Kind::InvalidInput
                          ? std::string("Sie stammen nicht von Setup")
                          : texts::ReasonOf(uninstaller.error()))
                  << ".\n";
        return 1;
    }
    if (!confirmed) {
        // With no terminal on stdin nobody could answer, so the call is refused with 2 instead of
        // hanging or guessing.
        if (!isatty(STDIN_FILENO)) {
            std::cerr << "mvuninstall: Ohne Konsole nur mit --yes.\n";
            return 2;
        }
        std::cout << "Wollen Sie " << uninstaller->displayName() << " wirklich entfernen? (j/n) " << std::flush;
        std::string answer;
        std::getline(std::cin, answer);
        // Only "j", "J", "ja" or "Ja" go ahead. An empty line, or end of input leaving the answer
        // empty, counts as no and returns 2.
        if (answer != "j" && answer != "J" && answer != "ja" && answer != "Ja") {
            std::cout << "Nichts entfernt.\n";
            return 2;
        }
    }

    // The uninstaller reports its progress on std::cout. Skipped paths and failures come back in
    // the result and are reported on stderr below.
    const auto result = uninstaller->run(std::cout);
    for (const std::string& skipped : result.skipped)
        std::cerr << "mvuninstall: Übergangen (liegt nicht im Installations-Ordner): " << VisibleText(skipped) << "\n";
    for (const std::string& failure : result.failures)
        std::cerr << "mvuninstall: Nicht entfernt: " << failure << "\n";
    // An incomplete run returns 1, matching the usage text's "nicht alles entfernt".
    if (!result.complete) {
        std::cerr << "mvuninstall: " << result.displayName
                  << " wurde nicht vollständig entfernt. Die Deinstallationsdaten, dieses Programm und der "
                     "Eintrag in der Registrierung bleiben, damit ein weiterer Aufruf den Rest entfernen kann.\n";
        return 1;
    }
    std::cout << result.displayName << " wurde entfernt.\n";
    return 0;
}
