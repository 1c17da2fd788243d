#pragma once
// The German texts of the play surface (UTF-8; '\n' breaks a message line).
namespace tesselino {

inline constexpr const char* kCongratulationCaption = "Herzlichen Glückwunsch!";
inline constexpr const char* kCongratulationText =
    "Das Puzzlespiel ist beendet - die Uhr wurde angehalten.\n"
    "Sie können das fertige Puzzlebild nun exportieren oder das Spiel speichern.";

inline constexpr const char* kPopupReturnThisPiece = "Dieses Teil zurück ins &Lager";
inline constexpr const char* kPopupReturnSinglePieces = "Alle &Einzelteile zurück ins Lager";

inline constexpr const char* kStoreCountSuffix = " Teile im Lager";
inline constexpr const char* kFieldCountSuffix = " Teile im Spielfeld";
inline constexpr const char* kFinishedText = "Spiel ist beendet";
inline constexpr const char* kClockPrefix = "Zeit: ";

}  // namespace tesselino
