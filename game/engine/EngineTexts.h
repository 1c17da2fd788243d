#pragma once
// The German texts of the new game command (UTF-8; '\n' breaks a message line).
namespace tesselino {

// Message box captions every part of the game uses.
inline constexpr const char* kErrorCaption = "Fehler";
inline constexpr const char* kHintCaption = "Hinweis";

inline constexpr const char* kNewGameCaption = "Neues Spiel";
inline constexpr const char* kGiveUpRunningGameQuestion = "Möchten Sie das laufende Spiel wirklich abbrechen?";
inline constexpr const char* kPreparingProgress = "Vorbereitungen...";

// When the pieces of a new or loaded game cannot be made (caption
// kErrorCaption, error icon); the game is given up.
inline constexpr const char* kOutOfMemoryText = "Zu wenig Arbeitsspeicher, um die Puzzleteile zu erzeugen.";

// The notices of the new game dialog's OK button (caption kHintCaption); those
// about the motif itself are in platform/PictureTexts.h.
inline constexpr const char* kPieceCountNotice =
    "Die Anzahl der Puzzleteile liegt außerhalb des gültigen Bereichs!\n\nTesselino kann nur Puzzles "
    "mit mindestens 4 Teilen und maximal 20000 Teilen verarbeiten!\nBitte ändern Sie die Anzahl der "
    "Puzzleteile oder wählen Sie ein anderes Motiv aus.";

// Aborting a game, and the edge designer, which edits the curves only while no game runs.
inline constexpr const char* kAbortGameCaption = "Spiel abbrechen";
inline constexpr const char* kDesignerWhileRunningNotice =
    "Der Kantendesigner kann nicht während eines laufenden Spiels aufgerufen werden.\n"
    "Sie können ein laufendes Spiel durch einen Klick auf den Menüpunkt \"Datei\" -> "
    "\"Laufendes Spiel abbrechen\" beenden.";

}  // namespace tesselino
