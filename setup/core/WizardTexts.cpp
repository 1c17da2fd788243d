/*
 * Builds the texts of the wizard's pages and messages from a package's fields, one function per
 * page, so the windows only have to place the strings. Each result is a std::string joined from
 * literals and package fields, with '\n' between lines. No function checks for empty fields, so an
 * empty program name just leaves a gap in the sentence.
 */
#include "setup/core/WizardTexts.h"

namespace tesselino::setup::texts {

std::string WelcomeText(const Package& p)
{
    // The chain starts with a const char* plus a std::string field, which yields a std::string, so
    // every later + appends to it; two bare literals at the front would not compile.
    std::string text = "Willkommen.\n\nDieses Programm installiert " + p.programName + " " + p.programVersion +
                       " auf Ihrem Computer.\n\n" + "Wenn Sie " + p.programName +
                       " installieren wollen, klicken Sie bitte auf die Schaltfäche \"Weiter\". " +
                       "Möchten Sie die Installation abbrechen, klicken Sie bitte auf \"Abbruch\"";
    // The homepage paragraph is added only when homepageFlag is set. The homepage string goes in
    // unchecked, so a set flag with an empty homepage gives empty parentheses.
    if (p.homepageFlag)
        text += "\n\nSofern Sie über einen Webbrowser verfügen, können Sie zuvor die Homepage des Herstellers (" +
                p.homepage + ") besuchen, um herauszufinden, ob bereits eine aktuellere Version zur Verfügung steht.";
    return text;
}

std::string FolderText(const Package& p)
{
    // requiredSpace() is printed as a raw decimal byte count through std::to_string, with no
    // grouping or unit scaling: 1048576 stays "1048576 Bytes".
    return "Alle benötigten Dateien für " + p.programName + " werden in den unten stehenden Ordner installiert.\n\n" +
           "Sie können einen anderen Installations-Ordner angeben, indem Sie das Feld manuell editieren, oder auf "
           "die Schaltfläche \"Durchsuchen\" klicken.\n" +
           "Ordner, die nicht existieren, werden vom Setup-Programm automatisch erzeugt.\n\n" +
           "Auf dem gewählten Installations-Laufwerk muss eine freie Speicherkapazität von " +
           std::to_string(p.requiredSpace()) + " Bytes zur Verfügung stehen.";
}

std::string GroupText(const Package& p)
{
    return "Setup legt Verknüpfungen zu " + p.programName + " im Startmenü an.\n\n" +
           "Doppelklicken Sie bitte einen vorhandenen Ordner innerhalb des Startmenüs oder geben Sie einen neuen "
           "Namen ein.";
}

std::string FinishText(const Package& p)
{
    return "Setup ist nun beendet.\n" + p.programName + " wurde erfolgreich auf Ihrem Computer installiert.";
}

std::string FailureText()
{
    // The first literal is wrapped in std::string because kSupportAddress is a const char*, and
    // two pointers cannot be added. It takes no package because it is shown when none was found.
    return std::string("In diesem Ordner konnte keine Installationsdatei (*.mvs) gefunden werden!\n\n"
                       "Laden Sie das komplette Paket bitte erneut herunter und starten Sie die Installation noch "
                       "einmal.\n\n"
                       "Sollten es erneut zu Problemen kommen, schicken Sie bitte eine EMail an Morvan-Software: ") +
           kSupportAddress;
}

std::string CancelQuestion(const Package& p)
{
    return "Wollen Sie die Installation von " + p.programName + " wirklich abbrechen?";
}

}  // namespace tesselino::setup::texts
