/*
 * Turns the arguments after the program name into one action in two passes. The first pass looks
 * only for help or version before any "--". The second pass takes at most one file name and
 * refuses unknown options, empty names and a second file, with a German reason in message. With no
 * arguments the result is Play with an empty file.
 */
#include "game/GameCommandLine.h"

namespace tesselino {

const char* const kGameUsage = "Aufruf: puzzle [BILD | SPIEL.ppl]\n"
                               "\n"
                               "Tesselino, das Puzzlespiel. Es bringt das zuletzt laufende Spiel zurück.\n"
                               "\n"
                               "  BILD        öffnet den Dialog \"Neues Spiel\" mit diesem Bild als Motiv\n"
                               "              (JPEG, PNG, WebP, HEIC/HEIF, AVIF oder Windows-Bitmap)\n"
                               "  SPIEL.ppl   lädt dieses gespeicherte Spiel\n"
                               "  --help      zeigt diese Hilfe\n"
                               "  --version   zeigt die Version\n"
                               "  --          alles danach ist ein Dateiname, auch wenn es mit - beginnt\n"
                               "\n"
                               "Dazu nimmt das Programm die Optionen von Qt, etwa -platform offscreen.\n"
                               "Rückgabe: 0 beendet, 2 falscher Aufruf.\n";

GameCommandLine ParseGameCommandLine(const std::vector<std::string>& arguments)
{
    // Help and version win wherever they stand before "--".
    for (const std::string& arg : arguments) {
        // Stopping here lets a file literally named "--help" follow "--" without printing help.
        if (arg == "--")
            break;
        if (arg == "--help" || arg == "-h")
            return {GameCommandLine::Action::PrintHelp, {}, {}};
        if (arg == "--version")
            return {GameCommandLine::Action::PrintVersion, {}, {}};
    }
    GameCommandLine result;
    bool onlyFiles = false;
    for (const std::string& arg : arguments) {
        if (!onlyFiles && arg == "--") {
            onlyFiles = true;
            continue;
        }
        // Once "--" was seen, a leading '-' is part of a name: ["--", "-x.ppl"] gives Play with
        // file "-x.ppl".
        if (!onlyFiles && !arg.empty() && arg[0] == '-')
            return {GameCommandLine::Action::Refuse, {}, "unbekannte Option \"" + arg + "\""};
        if (arg.empty())
            return {GameCommandLine::Action::Refuse, {}, "ein leerer Dateiname"};
        // The first file wins; a second, even after "--", refuses the whole line.
        if (!result.file.empty())
            return {GameCommandLine::Action::Refuse, {}, "nur eine Datei auf einmal, nicht auch \"" + arg + "\""};
        result.file = arg;
    }
    return result;
}

}  // namespace tesselino
