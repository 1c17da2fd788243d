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
// With only the edge pieces shown: "12 von 140 Teilen im Lager".
inline constexpr const char* kStoreShownOf = " von ";
inline constexpr const char* kStoreShownSuffix = " Teilen im Lager";
inline constexpr const char* kFieldCountSuffix = " Teile im Spielfeld";
inline constexpr const char* kFinishedText = "Spiel ist beendet";
inline constexpr const char* kClockPrefix = "Zeit: ";

// Menu "&Ansicht".
inline constexpr const char* kMenuZoomIn = "Ver&größern";
inline constexpr const char* kMenuZoomOut = "Ver&kleinern";
inline constexpr const char* kMenuZoomActual = "&Originalgröße";
inline constexpr const char* kMenuZoomFit = "&Ganzes Spielfeld zeigen";
inline constexpr const char* kMenuEdgePiecesOnly = "Nur &Randteile im Lager";
// Status bar: the zoom of the field view, "Zoom: 67 %".
inline constexpr const char* kZoomPrefix = "Zoom: ";
inline constexpr const char* kZoomSuffix = " %";

}  // namespace tesselino
