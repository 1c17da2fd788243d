#pragma once
// The German texts of saving, loading and exporting games (UTF-8; '\n'
// breaks a message line). Texts with a file name are built by the functions
// that show them.
#include "game/engine/EngineTexts.h"  // the shared captions

namespace tesselino {

// Loading.
inline constexpr const char* kLoadGameCaption = "Spiel laden";
// The load dialog's "Status" column: "fertig", or "laufend (37 %)" with the share laid.
inline constexpr const char* kLoadStatusFinished = "fertig";
inline constexpr const char* kLoadStatusRunning = "laufend (";
inline constexpr const char* kLoadStatusRunningEnd = " %)";
inline constexpr const char* kIncompatibleGameMessage =
    "Das gespeicherte Spiel ist nicht kompatibel mit dieser Version von Tesselino!\n"
    "Daher kann es leider nicht geladen werden. Verwenden Sie eine ältere oder neuere Version von Tesselino, "
    "um das Spiel zu laden.";
inline constexpr const char* kNewCurvesNotice =
    "Das Puzzlespiel, das gerade geladen wird,\nbeinhaltet eine oder mehrere Kurvenformen, die "
    "Ihrer Tesselino-Installation noch nicht bekannt sind!\n\nDie Formen aus der Datei werden der "
    "Kurven-Datenbank Ihres Programms hinzugefügt.";

// Looking for a moved or changed motif.
inline constexpr const char* kMotifMissingCaption = "Problem";
inline constexpr const char* kMotifSearchQuestion = "Möchten Sie das Motiv auf der Festplatte suchen?";
inline constexpr const char* kPictureDialogTitle = "Bild laden...";
inline constexpr const char* kWrongPictureCaption = "Falsches Bild!";
inline constexpr const char* kWrongPictureQuestion =
    "Das ausgewählte Bild entspricht nicht der ursprünglichen Motivdatei!\n"
    "Möchten Sie es erneut versuchen?";

// Exporting the finished picture.
inline constexpr const char* kExportNoGameNotice =
    "Es läuft kein Spiel.\nSie können nur fertige Puzzlebilder als Bitmap exportieren!";
inline constexpr const char* kExportNotFinishedNotice =
    "Das Spiel ist nicht beendet.\nSie können nur fertige Puzzlebilder als Bitmap exportieren!";
inline constexpr const char* kExportDialogTitle = "Fertiges Puzzle exportieren";
inline constexpr const char* kExportDialogFilter =
    "Bitmap-Datei (*.bmp)|*.bmp|PNG-Bild (*.png)|*.png|JPEG-Bild (*.jpg)|*.jpg;*.jpeg";

}  // namespace tesselino
