/*
 * Checks the package's texts and the user's choices against the installer's rules and collects
 * every broken rule as a RefusedText, so callers can name them all and not only the first. Each
 * text gets at most one fault, and a control character is tested before any other rule.
 * DescribeRefusal turns one refusal into a single English line, built from fixed words for the
 * field and the fault.
 */
#include "setup/core/PackageCheck.h"

#include "setup/core/PathText.h"

namespace tesselino::setup {

namespace {

// An entry of 0 marks one of the package's own texts and not a file's.
void Refuse(std::vector<RefusedText>& out, TextField field, TextFault fault, const std::string& text,
            std::size_t entry = 0)
{
    out.push_back({field, fault, text, entry});
}

// A text that only has to fit on one line.
void CheckLine(std::vector<RefusedText>& out, TextField field, const std::string& text, std::size_t entry = 0)
{
    // Only control characters are refused, since such a text is only shown on one line.
    if (HasControlCharacter(text))
        Refuse(out, field, TextFault::ControlCharacter, text, entry);
}

// A folder path appended below another folder.
void CheckRelative(std::vector<RefusedText>& out, TextField field, const std::string& text, std::size_t entry = 0)
{
    // A text holding both a control character and ".." is reported for the control character only.
    if (HasControlCharacter(text))
        Refuse(out, field, TextFault::ControlCharacter, text, entry);
    else if (!StaysInside(text))
        Refuse(out, field, TextFault::ClimbsOut, text, entry);
}

const char* EnglishField(TextField field)
{
    switch (field) {
    case TextField::ProgramName: return "program name";
    case TextField::ProgramVersion: return "program version";
    case TextField::Subtitle: return "subtitle";
    case TextField::Homepage: return "homepage";
    case TextField::InstallFolder: return "install folder";
    case TextField::ProgramGroup: return "program group";
    case TextField::RegistryText: return "registry text";
    case TextField::FileName: return "file name";
    case TextField::Subfolder: return "subfolder";
    case TextField::StartMenuName: return "start-menu name";
    case TextField::DesktopName: return "desktop name";
    case TextField::ChosenFolder: return "chosen install folder";
    case TextField::ChosenGroup: return "chosen program group";
    case TextField::ExistingFolder: return "folder";
    case TextField::Destination: return "destination";
    }
    // Reached only for a value outside the named enumerators.
    return "text";
}

const char* EnglishFault(TextFault fault)
{
    switch (fault) {
    case TextFault::ControlCharacter: return "holds a control character";
    case TextFault::ClimbsOut: return "climbs out of its folder with \"..\"";
    case TextFault::NotPlainName: return "is no plain file name";
    case TextFault::Empty: return "is empty";
    case TextFault::NotFullPath: return "is no full path";
    case TextFault::SymbolicLink: return "is a symbolic link";
    case TextFault::NotStorable: return "has characters without a Windows-1252 form";
    case TextFault::NotKeyName: return "cannot name a registry key or a folder";
    }
    return "is refused";
}

}  // namespace

std::vector<RefusedText> RefusedTexts(const Package& package)
{
    std::vector<RefusedText> out;
    // The name becomes a registry key of its own and a folder name.
    const std::string& name = package.programName;
    // The order decides the fault: an empty name is reported as Empty, not as NotKeyName.
    if (HasControlCharacter(name))
        Refuse(out, TextField::ProgramName, TextFault::ControlCharacter, name);
    else if (name.empty())
        Refuse(out, TextField::ProgramName, TextFault::Empty, name);
    else if (!IsPlainFileName(name))
        Refuse(out, TextField::ProgramName, TextFault::NotKeyName, name);
    CheckLine(out, TextField::ProgramVersion, package.programVersion);
    CheckLine(out, TextField::Subtitle, package.subtitle);
    CheckLine(out, TextField::Homepage, package.homepage);
    CheckRelative(out, TextField::InstallFolder, package.installFolder);
    CheckRelative(out, TextField::ProgramGroup, package.programGroup);
    CheckLine(out, TextField::RegistryText, package.registryText);

    for (std::size_t i = 0; i < package.entries.size(); ++i) {
        const PackageEntry& entry = package.entries[i];
        // Numbers start at 1, so 0 stays free for the header's texts; the first entry shows as
        // "file 1".
        const std::size_t number = i + 1;
        if (HasControlCharacter(entry.fileName))
            Refuse(out, TextField::FileName, TextFault::ControlCharacter, entry.fileName, number);
        else if (!IsPlainFileName(entry.fileName))
            Refuse(out, TextField::FileName, TextFault::NotPlainName, entry.fileName, number);

        // Checked as it will be used: the spaces around it go, so ".. " is "..".
        if (entry.useSubfolder && !entry.ignoreSubfolder)
            CheckRelative(out, TextField::Subfolder, TrimSubfolder(entry.subfolder), number);
        else
            CheckLine(out, TextField::Subfolder, entry.subfolder, number);

        // A name made only of separators, such as "\/", is empty once slashes are made even and
        // trimmed, and is refused as Empty. A name with a control character skips this test and is
        // reported by CheckRelative instead.
        if (entry.startMenuLink && !HasControlCharacter(entry.startMenuLinkName) &&
            TrimSeparators(WithSlashes(entry.startMenuLinkName)).empty())
            Refuse(out, TextField::StartMenuName, TextFault::Empty, entry.startMenuLinkName, number);
        else if (entry.startMenuLink)
            CheckRelative(out, TextField::StartMenuName, entry.startMenuLinkName, number);
        else
            CheckLine(out, TextField::StartMenuName, entry.startMenuLinkName, number);

        // No folders are made on the desktop, so the name must be a plain one.
        if (HasControlCharacter(entry.desktopLinkName))
            Refuse(out, TextField::DesktopName, TextFault::ControlCharacter, entry.desktopLinkName, number);
        else if (entry.desktopLink && !IsPlainFileName(entry.desktopLinkName))
            Refuse(out, TextField::DesktopName, TextFault::NotPlainName, entry.desktopLinkName, number);
    }
    return out;
}

std::vector<RefusedText> RefusedInstallFolder(const std::string& folder)
{
    std::vector<RefusedText> out;
    // A relative folder would land wherever the installer happened to be started.
    if (HasControlCharacter(folder))
        Refuse(out, TextField::ChosenFolder, TextFault::ControlCharacter, folder);
    else if (TrimSubfolder(folder).empty() || WithSlashes(folder).front() != '/')
        Refuse(out, TextField::ChosenFolder, TextFault::NotFullPath, folder);
    else if (!StaysInside(folder))
        Refuse(out, TextField::ChosenFolder, TextFault::ClimbsOut, folder);
    return out;
}

std::vector<RefusedText> RefusedProgramGroup(const std::string& group)
{
    std::vector<RefusedText> out;
    // The chosen group follows the same rule as the package's own program group.
    CheckRelative(out, TextField::ChosenGroup, group);
    return out;
}

std::string DescribeRefusal(const RefusedText& refused)
{
    std::string text;
    // Only file entries get the "file n: " prefix.
    if (refused.entry > 0)
        text = "file " + std::to_string(refused.entry) + ": ";
    text += EnglishField(refused.field);
    // An Empty fault leaves out the quoted text, since there is nothing to show.
    if (refused.fault != TextFault::Empty)
        text += " \"" + VisibleText(refused.text) + "\"";
    return text + " " + EnglishFault(refused.fault);
}

}  // namespace tesselino::setup
