#pragma once
// The installer's fixed texts and the messages built from them. A line break
// is '\n'.
#include "platform/Problem.h"
#include "setup/core/PackageCheck.h"

#include <cstdint>

#include <string>

namespace tesselino::setup {
struct UninstallResult;
}

namespace tesselino::setup::texts {

inline constexpr const char* kErrorCaption = "Fehler";
inline constexpr const char* kNoticeCaption = "Hinweis";
inline constexpr const char* kSetupCaption = "Setup";
inline constexpr const char* kUninstallHeader1 = "// Informationen zur Deinstallation";
inline constexpr const char* kUninstallHeader2 = "// Automatisch erzeugt von Morvan-Setup 1.1";
inline constexpr const char* kUninstallFileName = "mvuninstall.dat";
inline constexpr const char* kUninstallProgram = "mvuninstall.exe";
// The uninstaller's name in newer packages; the old one is still recognised.
inline constexpr const char* kUninstallProgramLinux = "mvuninstall";
inline constexpr const char* kUninstallKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
inline constexpr const char* kLinkDescription = "Link by Morvan";
inline constexpr const char* kNothingInstalled = "Es wurde nichts installiert.";
inline constexpr const char* kUninstallCaption = "Deinstallation";
inline constexpr const char* kNothingRemoved = "Nichts entfernt.";
inline constexpr const char* kPackageTooShort = "Die Installationsdatei endet vor dem Inhalt dieser Datei";
inline constexpr const char* kNotStorable = "Ein Eintrag hat Zeichen, die sich nicht in Windows-1252 speichern lassen";
inline constexpr const char* kLineBreakInEntry = "Ein Eintrag enthält einen Zeilenumbruch";

// A refused name or folder, naming it; the package's own texts are blamed on
// the package.
std::string Refusal(const RefusedText& refused);
// The sentence that names it, without a full stop and without the framing.
std::string RefusalSentence(const RefusedText& refused);
// A problem's reason as a German phrase without a full stop: the system's
// reason when it has one, else what its kind says.
std::string ReasonOf(const Problem& problem);
// A file that could not be written or put in place; everything was undone.
std::string InstallFailed(const std::string& path, const std::string& reason);
std::string UninstallDataFailed(const std::string& path, const std::string& reason);
std::string RegistryFailed(const std::string& reason);
// The chosen folder holds uninstall data that is not an earlier installation of this product.
std::string ForeignRecords(const std::string& folder, const std::string& programName);
// A file or link would replace one this product did not install.
std::string ForeignFile(const std::string& path, const std::string& programName);
std::string NotEnoughSpace(const std::string& folder, std::uint64_t needed, std::uint64_t free);

// The uninstaller's question and answers.
std::string UninstallQuestion(const std::string& displayName);
std::string Uninstalled(const std::string& displayName);
// What was left and why; the records stay for a second run.
std::string UninstallIncompleteText(const UninstallResult& result);
std::string UnreadableRecords(const std::string& path, const Problem& problem);
std::string NoRightsToUninstall(const std::string& displayName, const std::string& folder);

}  // namespace tesselino::setup::texts
