#pragma once
// The installer's fixed texts and the messages built from them. A line break
// is '\n'.
#include "setup/core/PackageCheck.h"

#include <string>

namespace tesselino::setup::texts {

inline constexpr const char* kErrorCaption = "Fehler";
inline constexpr const char* kNoticeCaption = "Hinweis";
inline constexpr const char* kSetupCaption = "Setup";
inline constexpr const char* kUninstallHeader1 = "// Informationen zur Deinstallation";
inline constexpr const char* kUninstallHeader2 = "// Automatisch erzeugt von Morvan-Setup 1.1";
inline constexpr const char* kUninstallFileName = "mvuninstall.dat";
inline constexpr const char* kUninstallProgram = "mvuninstall.exe";
inline constexpr const char* kUninstallKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
inline constexpr const char* kUninstallKeyRecord =
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
inline constexpr const char* kRegistryFailureCaption = "Unkritischer Fehler";
inline constexpr const char* kRegistryFailure =
    "Setup konnte keine Daten in die Windows-Registrierdatenbank schreiben.\n"
    "Wahrscheinlich haben Sie nicht die nötigen Rechte.\n"
    "Melden Sie sich als Administrator an, oder fragen Sie Ihren Systemadministrator";
inline constexpr const char* kLinkDescription = "Link by Morvan";
inline constexpr const char* kNothingInstalled = "Es wurde nichts installiert.";
inline constexpr const char* kPackageTooShort = "Die Installationsdatei endet vor dem Inhalt dieser Datei";
inline constexpr const char* kNotStorable = "Ein Eintrag hat Zeichen, die sich nicht in Windows-1252 speichern lassen";

// A refused name or folder, naming it; the package's own texts are blamed on
// the package.
std::string Refusal(const RefusedText& refused);
// What a system error number means, as a German phrase without a full stop.
std::string SystemErrorPhrase(int error);
// A file that could not be written or put in place; everything was undone.
std::string InstallFailed(const std::string& path, const std::string& reason);
std::string UninstallDataFailed(const std::string& path, const std::string& reason);

}  // namespace tesselino::setup::texts
