#pragma once
// The German texts of the new game command (UTF-8; '\n' breaks a message line).
namespace tesselino {

inline constexpr const char* kNewGameCaption = "Neues Spiel";
inline constexpr const char* kGiveUpRunningGameQuestion = "Möchten Sie das laufende Spiel wirklich abbrechen?";
inline constexpr const char* kPreparingProgress = "Vorbereitungen...";

// The notices of the new game dialog's OK button (caption "Hinweis"); those
// about the motif itself are in platform/PictureTexts.h.
inline constexpr const char* kNoticeCaption = "Hinweis";
inline constexpr const char* kPieceCountNotice =
    "Die Anzahl der Puzzleteile liegt außerhalb des gültigen Bereichs!\n\nTesselino kann nur Puzzles "
    "mit mindestens 4 Teilen und maximal 20000 Teilen verarbeiten!\nBitte ändern Sie die Anzahl der "
    "Puzzleteile oder wählen Sie ein anderes Motiv aus.";

}  // namespace tesselino
