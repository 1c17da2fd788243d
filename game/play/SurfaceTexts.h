#pragma once
// The German texts of the play surface (UTF-8; '\n' breaks a message line).
namespace tesselino {

inline constexpr const char* kCongratulationCaption = "Herzlichen Glückwunsch!";
inline constexpr const char* kCongratulationText =
    "Das Puzzlespiel ist beendet - die Uhr wurde angehalten.\n"
    "Sie können das fertige Puzzlebild nun exportieren oder das Spiel speichern.";

// The end window beside the congratulation. "%1" is a number.
inline constexpr const char* kCompletionTimeLabel = "Ihre Zeit:";
inline constexpr const char* kCompletionPiecesLabel = "Teile:";
inline constexpr const char* kCompletionBestLabel = "Bestzeit:";
inline constexpr const char* kCompletionNewBest = "Das ist eine neue Bestzeit!";
inline constexpr const char* kCompletionPlace = "Platz %1 unter den zehn besten Zeiten für dieses Motiv.";
inline constexpr const char* kCompletionBestUnknown = "Die Bestzeiten konnten nicht gelesen werden.";
inline constexpr const char* kCompletionNewGame = "Neues Spiel";
inline constexpr const char* kCompletionExport = "Bild exportieren";
// After the end window, when the new time could not be written; the older
// file stays. "%1" is the file, "%2" the reason or nothing.
inline constexpr const char* kBestTimesNotWrittenText = "Ihre Zeit konnte nicht in die Bestzeiten eingetragen werden:\n"
                                                        "Datei %1 kann nicht erstellt werden%2.\n"
                                                        "Die bisherigen Bestzeiten bleiben erhalten.";
inline constexpr const char* kBestTimesDamagedText =
    "Die Datei der Bestzeiten war beschädigt. Sie wurde nicht gelöscht, sondern als \"%1\" abgelegt;\n"
    "die Bestzeiten beginnen neu.";

// The empty field while no game runs. "%1" is the link. No-break spaces keep
// the command and its shortcut on one line.
inline constexpr const char* kEmptyFieldWelcome = "Willkommen bei Tesselino!";
inline constexpr const char* kEmptyFieldHowToBegin =
    "Um ein neues Spiel zu beginnen, wählen Sie bitte %1\u00A0(Strg+N)";
inline constexpr const char* kEmptyFieldOrDrop = "oder ziehen Sie ein Bild hierher.";
inline constexpr const char* kEmptyFieldNewGame = "Neues\u00A0Spiel";
inline constexpr const char* kEmptyFieldContinue = "Zuletzt gespeichert: %1 – zum Weiterspielen anklicken.";

inline constexpr const char* kPopupReturnThisPiece = "Dieses Teil zurück ins &Lager";
inline constexpr const char* kPopupReturnSinglePieces = "Alle &Einzelteile zurück ins Lager";

inline constexpr const char* kStoreCountSuffix = " Teile im Lager";
inline constexpr const char* kStoreCountOneSuffix = " Teil im Lager";
// With only the edge pieces shown: "12 von 140 Teilen im Lager".
inline constexpr const char* kStoreShownOf = " von ";
inline constexpr const char* kStoreShownSuffix = " Teilen im Lager";
inline constexpr const char* kFieldCountSuffix = " Teile im Spielfeld";
inline constexpr const char* kFieldCountOneSuffix = " Teil im Spielfeld";
inline constexpr const char* kFinishedText = "Spiel ist beendet";
inline constexpr const char* kClockPrefix = "Zeit: ";
// The share of the pieces in the largest group: "63 % gelegt".
inline constexpr const char* kShareLaidSuffix = " % gelegt";

// After a load: groups that lay beyond the edge of the field were moved onto it.
inline constexpr const char* kPulledOntoFieldText = "Einige Teile dieses Spiels lagen außerhalb des Spielfelds.\n"
                                                    "Sie wurden auf das Spielfeld geholt.";

// Menu "&Ansicht".
inline constexpr const char* kMenuZoomIn = "Ver&größern";
inline constexpr const char* kMenuZoomOut = "Ver&kleinern";
inline constexpr const char* kMenuZoomActual = "&Originalgröße";
inline constexpr const char* kMenuZoomFit = "&Ganzes Spielfeld zeigen";
inline constexpr const char* kMenuEdgePiecesOnly = "Nur &Randteile im Lager";
// The store's rows: a submenu of "1 Zeile", "2 Zeilen", ... ("%1" the number).
inline constexpr const char* kMenuStoreRows = "Lager&zeilen";
inline constexpr const char* kMenuStoreOneRow = "&1 Zeile";
inline constexpr const char* kMenuStoreRowsOf = "&%1 Zeilen";
inline constexpr const char* kMenuStoreZoomed = "Lager &mitzoomen";
inline constexpr const char* kStoreRowsHandleTip = "Ziehen, um dem Lager mehr oder weniger Zeilen zu geben";
// In the strip when the edge filter hides every piece left; a click on it turns the filter off.
inline constexpr const char* kStoreEdgesDoneNote =
    "Alle Randteile liegen.\nKlicken Sie hier, um wieder alle Teile zu zeigen.";
inline constexpr const char* kMenuOutlineLoosePieces = "Lose Teile &hervorheben";
// Status bar: the zoom of the field view, "Zoom: 67 %".
inline constexpr const char* kZoomPrefix = "Zoom: ";
inline constexpr const char* kZoomSuffix = " %";
// Keeping the running game between runs of the program. "%1" is a path.
// The notes pass through the status bar for kKeepNoteMs.
inline constexpr const char* kResumedNote = "Das zuletzt laufende Spiel wurde fortgesetzt.";
inline constexpr const char* kNotKeptNote = "Tesselino läuft bereits. Das Spiel dieses Fensters wird nicht aufbewahrt.";
inline constexpr int kKeepNoteMs = 15000;
inline constexpr const char* kKeepProblemCaption = "Problem";
inline constexpr const char* kKeepProblemText =
    "Das laufende Spiel kann nicht aufbewahrt werden:\n%1\n\n"
    "Sie können weiterspielen. Damit das Spiel nicht verloren geht, speichern Sie es "
    "mit \"Spielstand speichern...\".";
inline constexpr const char* kKeepReasonDiskFull = "Auf dem Datenträger ist kein Platz mehr frei.";
inline constexpr const char* kKeepReasonNoRights = "Es fehlt die Berechtigung, in den Ordner \"%1\" zu schreiben.";
inline constexpr const char* kKeepReasonNoFolder = "\"%1\" ist kein Ordner.";
inline constexpr const char* kKeepReasonOther = "Der Ordner \"%1\" kann nicht beschrieben werden.";
// A kept game whose motif is missing: told once in a box, at later starts in
// the status bar. "%1" is the motif's path.
inline constexpr const char* kWaitingForMotifText =
    "Das zuletzt laufende Spiel bleibt aufbewahrt. Sobald sein Motiv \"%1\" wieder vorhanden ist, "
    "wird es beim nächsten Start fortgesetzt.\n\n"
    "Wenn Sie vorher ein neues Spiel beginnen, wird das aufbewahrte Spiel als Datei abgelegt, "
    "die Sie mit \"Spielstand laden...\" öffnen können.";
inline constexpr const char* kWaitingForMotifNote = "Das aufbewahrte Spiel wartet auf sein Motiv \"%1\".";
// "%1" is the path the waiting game was moved to.
inline constexpr const char* kWaitingMovedText = "Das Spiel, das auf sein Motiv wartete, wurde als \"%1\" abgelegt.";
inline constexpr const char* kWaitingNotMovedText =
    "Das Spiel, das auf sein Motiv wartet, kann nicht abgelegt werden:\n%1\n\n"
    "Damit es nicht verloren geht, wird das neue Spiel nicht aufbewahrt.";
inline constexpr const char* kDamagedText =
    "Das zuletzt laufende Spiel konnte nicht wiederhergestellt werden, weil seine Datei beschädigt ist.\n"
    "Die Datei wurde nicht gelöscht, sondern als \"%1\" abgelegt.";
inline constexpr const char* kDamagedNotMovedText =
    "Das zuletzt laufende Spiel konnte nicht wiederhergestellt werden, weil seine Datei \"%1\" beschädigt ist.";

}  // namespace tesselino
