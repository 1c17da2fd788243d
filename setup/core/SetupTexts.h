#pragma once
// The installer's fixed texts. A line break is '\n'.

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

} // namespace tesselino::setup::texts
