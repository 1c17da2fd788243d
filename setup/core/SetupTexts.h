#pragma once
// The installer's fixed texts and the messages built from them. A line break
// is '\n'.
#include "setup/core/PackageCheck.h"

#include <string>

namespace tesselino::setup::texts {

inline constexpr const char* ErrorCaption = "Fehler";
inline constexpr const char* NoticeCaption = "Hinweis";
inline constexpr const char* SetupCaption = "Setup";
inline constexpr const char* UninstallHeader1 = "// Informationen zur Deinstallation";
inline constexpr const char* UninstallHeader2 = "// Automatisch erzeugt von Morvan-Setup 1.1";
inline constexpr const char* UninstallFileName = "mvuninstall.dat";
inline constexpr const char* UninstallProgram = "mvuninstall.exe";
inline constexpr const char* UninstallKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
inline constexpr const char* UninstallKeyRecord =
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
inline constexpr const char* RegistryFailureCaption = "Unkritischer Fehler";
inline constexpr const char* RegistryFailure =
    "Setup konnte keine Daten in die Windows-Registrierdatenbank schreiben.\n"
    "Wahrscheinlich haben Sie nicht die nötigen Rechte.\n"
    "Melden Sie sich als Administrator an, oder fragen Sie Ihren Systemadministrator";
inline constexpr const char* LinkDescription = "Link by Morvan";
inline constexpr const char* NothingInstalled = "Es wurde nichts installiert.";
inline constexpr const char* PackageTooShort = "Die Installationsdatei endet vor dem Inhalt dieser Datei";
inline constexpr const char* NotStorable = "Ein Eintrag hat Zeichen, die sich nicht in Windows-1252 speichern lassen";

// A refused name or folder, naming it; the package's own texts are blamed on
// the package.
std::string refusal(const RefusedText& refused);
// What a system error number means, as a German phrase without a full stop.
std::string systemErrorPhrase(int error);
// A file that could not be written or put in place; everything was undone.
std::string installFailed(const std::string& path, const std::string& reason);
std::string uninstallDataFailed(const std::string& path, const std::string& reason);

}  // namespace tesselino::setup::texts
