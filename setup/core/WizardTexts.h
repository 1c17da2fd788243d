#pragma once
// The texts of the wizard's pages and messages. A line break is '\n'.
#include "setup/core/Package.h"

#include <string>

namespace tesselino::setup::texts {

inline constexpr const char* PageCaption = "Installations-Ordner wählen";
inline constexpr const char* WelcomeCaption = "Willkommen zur Installation";
inline constexpr const char* GroupCaption = "Programmgruppe wählen";
inline constexpr const char* NextButton = "Weiter >>>";
inline constexpr const char* BackButton = "<<< Zurück";
inline constexpr const char* CancelButton = "Abbruch";
inline constexpr const char* FinishButton = "Beenden";
inline constexpr const char* BrowseButton = "Durchsuchen...";
inline constexpr const char* HomepageLink = "Website nun besuchen";
inline constexpr const char* RunCheckBox = "Das Programm nun ausführen";
inline constexpr const char* HelpCheckBox = "Die Hilfedatei nun anzeigen";
inline constexpr const char* FailureCaption = "Installation fehlgeschlagen";
inline constexpr const char* SupportAddress = "support@morvan-software.de";
inline constexpr const char* VersionLine = "Morvan-Installer 1.1";
inline constexpr const char* CopyCaption = "Dateien kopieren...";
inline constexpr const char* ShortcutCaption = "Verknüpfungen werden erzeugt...";
inline constexpr const char* BrowseCaption = "Durchsuchen...";
inline constexpr const char* BrowseLabel = "Installations-Ordner";
inline constexpr const char* BrowseEmpty = "Geben Sie bitte einen Installationsordner an!";
inline constexpr const char* ChoiceMissing =
    "Sie müssen auswählen, welche Anwendung auf Ihrem Computer\ninstalliert werden soll!";
inline constexpr const char* ChoiceText = "SETUP hat mehrere Installationsdateien in diesem Ordner gefunden.\n"
                                          "Wählen Sie bitte aus, welche Anwendung installiert werden soll.";

std::string welcomeText(const Package& package);
std::string folderText(const Package& package);
std::string groupText(const Package& package);
std::string finishText(const Package& package);
std::string failureText();
std::string cancelQuestion(const Package& package);

}  // namespace tesselino::setup::texts
