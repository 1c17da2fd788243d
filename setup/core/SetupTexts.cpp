#include "setup/core/SetupTexts.h"

#include "platform/SystemErrorPhrase.h"
#include "setup/core/PathText.h"

#include <cerrno>

namespace tesselino::setup::texts {

namespace {

const char* FieldName(TextField field)
{
    switch (field) {
    case TextField::ProgramName: return "Der Programmname";
    case TextField::ProgramVersion: return "Die Versionsangabe";
    case TextField::Subtitle: return "Der Untertitel";
    case TextField::Homepage: return "Die Homepage-Adresse";
    case TextField::InstallFolder: return "Der Installations-Ordner des Pakets";
    case TextField::ProgramGroup: return "Die Programmgruppe des Pakets";
    case TextField::RegistryText: return "Der Registrierungs-Text des Pakets";
    case TextField::FileName: return "Der Dateiname";
    case TextField::Subfolder: return "Der Unterordner";
    case TextField::StartMenuName: return "Der Startmenü-Name";
    case TextField::DesktopName: return "Der Desktop-Name";
    case TextField::ChosenFolder: return "Der Installations-Ordner";
    case TextField::ChosenGroup: return "Die Programmgruppe";
    case TextField::ExistingFolder: return "Der Ordner";
    case TextField::Destination: return "Der Pfad";
    }
    return "Der Text";
}

const char* FaultPhrase(TextFault fault)
{
    switch (fault) {
    case TextFault::ControlCharacter: return "enthält ein Steuerzeichen (etwa einen Zeilenumbruch)";
    case TextFault::ClimbsOut: return "darf kein \"..\" enthalten";
    case TextFault::NotPlainName: return "ist kein einfacher Dateiname";
    case TextFault::Empty: return "ist leer";
    case TextFault::NotFullPath: return "ist kein vollständiger Pfad (er muss mit \"/\" beginnen)";
    case TextFault::SymbolicLink:
        return "ist eine symbolische Verknüpfung; Setup installiert nichts durch sie hindurch";
    case TextFault::NotStorable:
        return "enthält Zeichen ohne Windows-1252-Form (etwa in zerlegter Schreibweise gespeicherte Umlaute) "
               "und lässt sich daher nicht in den Deinstallationsdaten speichern";
    case TextFault::NotKeyName:
        return "kann kein Name eines Ordners oder Registrierungs-Schlüssels sein (er darf weder \"\\\" noch \"/\" "
               "enthalten und nicht \".\" oder \"..\" lauten)";
    }
    return "ist unzulässig";
}

constexpr const char* kRolledBack =
    "\n\nDie Installation wurde abgebrochen; alles bisher Installierte wurde wieder entfernt.";

bool FromPackage(TextField field)
{
    return field != TextField::ChosenFolder && field != TextField::ChosenGroup && field != TextField::ExistingFolder &&
           field != TextField::Destination;
}

}  // namespace

std::string Refusal(const RefusedText& refused)
{
    std::string sentence;
    if (refused.entry > 0)
        sentence = "Datei " + std::to_string(refused.entry) + ": ";
    sentence += FieldName(refused.field);
    if (refused.fault != TextFault::Empty)
        sentence += " \"" + VisibleText(refused.text) + "\"";
    sentence += " ";
    sentence += FaultPhrase(refused.fault);
    sentence += ".\n";
    if (FromPackage(refused.field))
        sentence = "Die Installationsdatei ist fehlerhaft.\n" + sentence;
    return sentence + kNothingInstalled;
}

std::string SystemErrorPhrase(int error)
{
    return tesselino::SystemErrorPhrase(error);
}

std::string InstallFailed(const std::string& path, const std::string& reason)
{
    return "Die Datei\n" + path + "\nkonnte nicht installiert werden:\n" + reason + "." + kRolledBack;
}

std::string ReasonOf(const Problem& problem)
{
    if (problem.systemError != 0)
        return SystemErrorPhrase(problem.systemError);
    switch (problem.kind) {
    case Problem::Kind::AccessDenied: return SystemErrorPhrase(EACCES);
    case Problem::Kind::NotFound: return "Die Datei oder der Ordner existiert nicht";
    case Problem::Kind::TooLarge: return SystemErrorPhrase(EFBIG);
    case Problem::Kind::InvalidInput: return "Der Inhalt ist beschädigt oder unvollständig";
    default: return SystemErrorPhrase(0);
    }
}

std::string UninstallDataFailed(const std::string& path, const std::string& reason)
{
    return "Die Deinstallationsdaten\n" + path + "\nkonnten nicht gespeichert werden:\n" + reason + "." + kRolledBack;
}

std::string RegistryFailed(const std::string& reason)
{
    return "Setup konnte keine Daten in die Windows-Registrierdatenbank schreiben:\n" + reason + "." + kRolledBack;
}

std::string ForeignRecords(const std::string& folder, const std::string& programName)
{
    return "Im Ordner\n" + folder + "\nliegen Deinstallationsdaten, die nicht zu einer früheren Installation von " +
           programName +
           " gehören: Dort ist ein anderes Programm installiert, oder die Daten stammen nicht von Setup.\n"
           "Wählen Sie bitte einen anderen Ordner.\n" +
           kNothingInstalled;
}

std::string ForeignFile(const std::string& path, const std::string& programName)
{
    return "Die Datei\n" + path + "\ngibt es schon, und sie stammt nicht von einer früheren Installation von " +
           programName + ". Setup ersetzt keine fremden Dateien.\n" + kNothingInstalled;
}

std::string NotEnoughSpace(const std::string& folder, std::uint64_t needed, std::uint64_t free)
{
    return "Für den Ordner\n" + folder + "\nist nicht genug Platz frei: nötig sind " + std::to_string(needed) +
           " Bytes, frei sind " + std::to_string(free) + " Bytes.\n" + kNothingInstalled;
}

}  // namespace tesselino::setup::texts
