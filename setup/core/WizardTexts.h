/*
 * Holds the fixed captions, button labels and messages of the installer's windows as constexpr C
 * strings, and declares the functions whose texts depend on a package. The literals are UTF-8
 * bytes, so the Qt windows turn them into QString with fromUtf8. The package-dependent functions
 * return std::string, which the pages convert with fromStdString.
 */
#pragma once
// The texts of the wizard's pages and messages. A line break is '\n'.
#include "setup/core/Package.h"

#include <string>

namespace tesselino::setup::texts {

// inline constexpr gives each constant a single definition shared by every file that includes this
// header, so no source file has to define it.
inline constexpr const char* kPageCaption = "Installations-Ordner wählen";
inline constexpr const char* kWelcomeCaption = "Willkommen zur Installation";
inline constexpr const char* kGroupCaption = "Programmgruppe wählen";
inline constexpr const char* kNextButton = "Weiter >>>";
inline constexpr const char* kBackButton = "<<< Zurück";
inline constexpr const char* kCancelButton = "Abbruch";
inline constexpr const char* kFinishButton = "Beenden";
inline constexpr const char* kBrowseButton = "Durchsuchen...";
inline constexpr const char* kHomepageLink = "Website nun besuchen";
inline constexpr const char* kRunCheckBox = "Das Programm nun ausführen";
inline constexpr const char* kHelpCheckBox = "Die Hilfedatei nun anzeigen";
inline constexpr const char* kFailureCaption = "Installation fehlgeschlagen";
inline constexpr const char* kSupportAddress = "support@morvan-software.de";
inline constexpr const char* kVersionLine = "Morvan-Installer 1.1";
inline constexpr const char* kCopyCaption = "Dateien kopieren...";
inline constexpr const char* kShortcutCaption = "Verknüpfungen werden erzeugt...";
inline constexpr const char* kBrowseCaption = "Durchsuchen...";
inline constexpr const char* kBrowseLabel = "Installations-Ordner";
inline constexpr const char* kBrowseEmpty = "Geben Sie bitte einen Installationsordner an!";
// The message carries its own '\n', so this line break is fixed and not left to word wrapping.
inline constexpr const char* kChoiceMissing =
    "Sie müssen auswählen, welche Anwendung auf Ihrem Computer\ninstalliert werden soll!";
inline constexpr const char* kChoiceText = "SETUP hat mehrere Installationsdateien in diesem Ordner gefunden.\n"
                                           "Wählen Sie bitte aus, welche Anwendung installiert werden soll.";

// Each of these builds its text anew on every call from the package's current fields; nothing is
// cached.
std::string WelcomeText(const Package& package);
std::string FolderText(const Package& package);
std::string GroupText(const Package& package);
std::string FinishText(const Package& package);
std::string FailureText();
std::string CancelQuestion(const Package& package);

}  // namespace tesselino::setup::texts
