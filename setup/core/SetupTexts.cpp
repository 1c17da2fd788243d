/*
 * Builds the installer's and uninstaller's German messages. Refusal and RefusalSentence turn a
 * RefusedText into a sentence made of a field name, the visible text and a fault phrase, and
 * ReasonOf maps a Problem to a phrase. The other builders frame a path, name or number with fixed
 * text. Failures during installation end with the rollback note, while refusals made before
 * anything changed end with kNothingInstalled.
 */
#include "setup/core/SetupTexts.h"

#include "platform/SystemErrorPhrase.h"
#include "setup/core/PathText.h"
#include "setup/core/Uninstaller.h"

#include <cerrno>

namespace tesselino::setup::texts {

namespace {

// The names are sentence subjects with their article, so RefusalSentence can append the quoted
// text and the fault phrase directly.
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
    // Reached only for a value outside the listed enumerators.
    return "Der Text";
}

// Each phrase is the predicate that follows the field name and the quoted text.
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

// These are the four fields the user chooses; every other field came from the package, which
// Refusal then names as faulty.
bool FromPackage(TextField field)
{
    return field != TextField::ChosenFolder && field != TextField::ChosenGroup && field != TextField::ExistingFolder &&
           field != TextField::Destination;
}

}  // namespace

std::string RefusalSentence(const RefusedText& refused)
{
    std::string sentence;
    // Only a positive entry number gets the file prefix. For entry 3, FileName, text "a/b" and
    // NotPlainName the result is: Datei 3: Der Dateiname "a/b" ist kein einfacher Dateiname.
    if (refused.entry > 0)
        sentence = "Datei " + std::to_string(refused.entry) + ": ";
    sentence += FieldName(refused.field);
    // An empty text would show only as a pair of quotes, so the Empty fault leaves the quotation
    // out; VisibleText shows control characters as \xNN.
    if (refused.fault != TextFault::Empty)
        sentence += " \"" + VisibleText(refused.text) + "\"";
    return sentence + " " + FaultPhrase(refused.fault);
}

std::string Refusal(const RefusedText& refused)
{
    // The full stop and line break follow the sentence, so the package line can be put in front of
    // it afterwards.
    std::string sentence = RefusalSentence(refused) + ".\n";
    if (FromPackage(refused.field))
        sentence = "Die Installationsdatei ist fehlerhaft.\n" + sentence;
    return sentence + kNothingInstalled;
}

std::string InstallFailed(const std::string& path, const std::string& reason)
{
    // This is used after files were already written, hence the rollback note instead of
    // kNothingInstalled.
    return "Die Datei\n" + path + "\nkonnte nicht installiert werden:\n" + reason + "." + kRolledBack;
}

std::string ReasonOf(const Problem& problem)
{
    // A NotFound problem without an error number still gets the system's phrase for ENOENT; any
    // other nonzero error number is used as it stands, before the kind is looked at.
    if (problem.systemError == 0 && problem.kind == Problem::Kind::NotFound)
        return SystemErrorPhrase(ENOENT);
    if (problem.systemError != 0)
        return SystemErrorPhrase(problem.systemError);
    switch (problem.kind) {
    case Problem::Kind::AccessDenied: return SystemErrorPhrase(EACCES);
    case Problem::Kind::TooLarge: return SystemErrorPhrase(EFBIG);
    // InvalidInput has no errno counterpart, so it gets a fixed German phrase.
    case Problem::Kind::InvalidInput: return "Der Inhalt ist beschädigt oder unvollständig";
    // Any other kind falls back to the phrase for error number 0.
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

// Both sizes are printed as plain byte counts, for example "nötig sind 1048576 Bytes".
std::string NotEnoughSpace(const std::string& folder, std::uint64_t needed, std::uint64_t free)
{
    return "Für den Ordner\n" + folder + "\nist nicht genug Platz frei: nötig sind " + std::to_string(needed) +
           " Bytes, frei sind " + std::to_string(free) + " Bytes.\n" + kNothingInstalled;
}

std::string UninstallQuestion(const std::string& displayName)
{
    return "Wollen Sie " + displayName + " wirklich entfernen?";
}

std::string Uninstalled(const std::string& displayName)
{
    return displayName + " wurde entfernt.";
}

std::string UninstallIncompleteText(const UninstallResult& result)
{
    std::string text = result.displayName + " wurde nicht vollständig entfernt.\n";
    // Skipped paths are shown through VisibleText so that control characters appear as \xNN;
    // failure texts are appended unchanged.
    for (const std::string& skipped : result.skipped)
        text += "Übergangen (liegt nicht im Installations-Ordner): " + VisibleText(skipped) + "\n";
    for (const std::string& failure : result.failures)
        text += "Nicht entfernt: " + failure + "\n";
    return text + "Die Deinstallationsdaten, dieses Programm und der Eintrag in der Registrierung bleiben, damit ein "
                  "weiterer Aufruf den Rest entfernen kann.";
}

std::string UnreadableRecords(const std::string& path, const Problem& problem)
{
    return "Die Deinstallationsdaten\n" + path + "\nlassen sich nicht lesen: " +
           (problem.kind == Problem::Kind::InvalidInput ? std::string("Sie stammen nicht von Setup")
                                                        : ReasonOf(problem)) +
           ".\nEs wurde nichts entfernt.";
}

std::string NoRightsToUninstall(const std::string& displayName, const std::string& folder)
{
    return "Sie haben nicht die nötigen Rechte, um " + displayName + " aus dem Ordner\n" + folder +
           "\nzu entfernen. Es wurde nichts entfernt.\nMelden Sie sich als Administrator an, oder fragen Sie Ihren "
           "Systemadministrator.";
}

}  // namespace tesselino::setup::texts
