/*
 * Holds the usage text and the two helpers commands use to report failure. Each helper prints
 * "puzzle-tool: " and the message on standard error, then returns the exit status the command
 * should return. Failed is for errors in the work itself; UsageError is for a wrong call and also
 * prints the whole usage text.
 */
#include "ToolCommands.h"

#include <iostream>

namespace tesselino::tool {

// The option lists here must match the sets each command passes to expect, such as RunNew's. The
// status line documents what kExitFailed and kExitUsage stand for.
const char* const kUsage =
    "Aufruf:\n"
    "  puzzle-tool new MOTIV -o SPIEL.ppl [--size S] [--depth D] [--intensity I] [--seed N]\n"
    "                  [--preview] [--embed-motif] [--player NAME] [--comment TEXT] [--shapes DATEI]\n"
    "  puzzle-tool info SPIEL.ppl\n"
    "  puzzle-tool sheet SPIEL.ppl -o BILD.bmp [--shapes DATEI]\n"
    "  puzzle-tool mask SPIEL.ppl --piece N -o MASKE.bmp\n"
    "  puzzle-tool bench [--quick] [--picture BILD | --photos]\n"
    "  puzzle-tool autoplay SPIEL.ppl -o FERTIG.ppl [--field FELD.bmp] [--shapes DATEI]\n"
    "  puzzle-tool --help | --version\n"
    "\n"
    "new    erzeugt ein neues Spiel aus einem Motiv (JPEG, PNG, WebP, HEIC/HEIF/AVIF oder BMP) wie\n"
    "       der Befehl \"Neues Spiel\" und speichert es; ein größeres Motiv als 1600 x 1200 wird\n"
    "       verkleinert. Teilegröße S 10..120 (80), Effekt-Tiefe D 1..10 (2), Effekt-Intensität\n"
    "       I 1..10 (2). Gleicher Startwert N, gleiches Spiel. --preview bettet das Vorschaubild ein,\n"
    "       --embed-motif das Motiv. Die Kurvenformen kommen aus DATEI, sonst aus der eigenen\n"
    "       puzzleteile.puz des Spielers oder der mitgelieferten, wie im Spiel.\n"
    "info   zeigt den Kopf eines gespeicherten Spiels als JSON-Objekt.\n"
    "sheet  lädt ein Spiel wie der Befehl \"Spielstand laden\" (jede Frage mit Nein beantwortet) und\n"
    "       schreibt das fertige Puzzlebild wie der Export.\n"
    "mask   schreibt die Maske von Teil N: schwarz innen, weiß außen.\n"
    "autoplay lädt ein Spiel, legt jedes Teil mit der Maus an seinen Platz, bis das Puzzle\n"
    "       fertig ist, und speichert es; --field schreibt das Spielfeld als Bild.\n"
    "bench  misst Erzeugen, Speichern und Laden des größten Puzzles; --quick misst kürzer.\n"
    "       --picture misst nur, wie lange das Laden von BILD als Motiv dauert, --photos nur\n"
    "       JPEG-Fotos (Baseline und progressiv, 12 und 48 Megapixel) bis zum laufenden Spiel.\n"
    "\n"
    "Status: 0 erledigt, 1 Fehler (Grund auf stderr), 2 falscher Aufruf.\n";

int Failed(const std::string& message)
{
    // Only the message is printed, without the usage text.
    std::cerr << "puzzle-tool: " << message << "\n";
    return kExitFailed;
}

int UsageError(const std::string& message)
{
    // A blank line separates the message from the usage text.
    std::cerr << "puzzle-tool: " << message << "\n\n" << kUsage;
    return kExitUsage;
}

}  // namespace tesselino::tool
