#include "setup/core/PackageCheck.h"

#include "setup/core/PathText.h"

namespace tesselino::setup {

namespace {

void refuse(std::vector<RefusedText>& out, TextField field, TextFault fault, const std::string& text,
            std::size_t entry = 0)
{
    out.push_back({field, fault, text, entry});
}

// A text that only has to fit on one line.
void checkLine(std::vector<RefusedText>& out, TextField field, const std::string& text, std::size_t entry = 0)
{
    if (hasControlCharacter(text))
        refuse(out, field, TextFault::ControlCharacter, text, entry);
}

// A folder path appended below another folder.
void checkRelative(std::vector<RefusedText>& out, TextField field, const std::string& text, std::size_t entry = 0)
{
    if (hasControlCharacter(text))
        refuse(out, field, TextFault::ControlCharacter, text, entry);
    else if (!staysInside(text))
        refuse(out, field, TextFault::ClimbsOut, text, entry);
}

const char* englishField(TextField field)
{
    switch (field) {
    case TextField::ProgramName: return "program name";
    case TextField::ProgramVersion: return "program version";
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
    return "text";
}

const char* englishFault(TextFault fault)
{
    switch (fault) {
    case TextFault::ControlCharacter: return "holds a control character";
    case TextFault::ClimbsOut: return "climbs out of its folder with \"..\"";
    case TextFault::NotPlainName: return "is no plain file name";
    case TextFault::Empty: return "is empty";
    case TextFault::NotFullPath: return "is no full path";
    case TextFault::SymbolicLink: return "is a symbolic link";
    case TextFault::NotStorable: return "has characters without a Windows-1252 form";
    }
    return "is refused";
}

}  // namespace

std::vector<RefusedText> refusedTexts(const Package& package)
{
    std::vector<RefusedText> out;
    checkLine(out, TextField::ProgramName, package.programName);
    checkLine(out, TextField::ProgramVersion, package.programVersion);
    checkRelative(out, TextField::InstallFolder, package.installFolder);
    checkRelative(out, TextField::ProgramGroup, package.programGroup);
    checkLine(out, TextField::RegistryText, package.registryText);

    for (std::size_t i = 0; i < package.entries.size(); ++i) {
        const PackageEntry& entry = package.entries[i];
        const std::size_t number = i + 1;
        if (hasControlCharacter(entry.fileName))
            refuse(out, TextField::FileName, TextFault::ControlCharacter, entry.fileName, number);
        else if (!isPlainFileName(entry.fileName))
            refuse(out, TextField::FileName, TextFault::NotPlainName, entry.fileName, number);

        // Checked as it will be used: the spaces around it go, so ".. " is "..".
        if (entry.useSubfolder && !entry.ignoreSubfolder)
            checkRelative(out, TextField::Subfolder, trimSubfolder(entry.subfolder), number);
        else
            checkLine(out, TextField::Subfolder, entry.subfolder, number);

        if (entry.startMenuLink && !hasControlCharacter(entry.startMenuLinkName) &&
            trimSeparators(withSlashes(entry.startMenuLinkName)).empty())
            refuse(out, TextField::StartMenuName, TextFault::Empty, entry.startMenuLinkName, number);
        else if (entry.startMenuLink)
            checkRelative(out, TextField::StartMenuName, entry.startMenuLinkName, number);
        else
            checkLine(out, TextField::StartMenuName, entry.startMenuLinkName, number);

        // No folders are made on the desktop, so the name must be a plain one.
        if (hasControlCharacter(entry.desktopLinkName))
            refuse(out, TextField::DesktopName, TextFault::ControlCharacter, entry.desktopLinkName, number);
        else if (entry.desktopLink && !isPlainFileName(entry.desktopLinkName))
            refuse(out, TextField::DesktopName, TextFault::NotPlainName, entry.desktopLinkName, number);
    }
    return out;
}

std::vector<RefusedText> refusedInstallFolder(const std::string& folder)
{
    std::vector<RefusedText> out;
    // A relative folder would land wherever the installer happened to be started.
    if (hasControlCharacter(folder))
        refuse(out, TextField::ChosenFolder, TextFault::ControlCharacter, folder);
    else if (trimSubfolder(folder).empty() || withSlashes(folder).front() != '/')
        refuse(out, TextField::ChosenFolder, TextFault::NotFullPath, folder);
    else if (!staysInside(folder))
        refuse(out, TextField::ChosenFolder, TextFault::ClimbsOut, folder);
    return out;
}

std::vector<RefusedText> refusedProgramGroup(const std::string& group)
{
    std::vector<RefusedText> out;
    checkRelative(out, TextField::ChosenGroup, group);
    return out;
}

std::string describeRefusal(const RefusedText& refused)
{
    std::string text;
    if (refused.entry > 0)
        text = "file " + std::to_string(refused.entry) + ": ";
    text += englishField(refused.field);
    if (refused.fault != TextFault::Empty)
        text += " \"" + visibleText(refused.text) + "\"";
    return text + " " + englishFault(refused.fault);
}

Result<void> checkPackageTexts(const Package& package)
{
    const std::vector<RefusedText> refused = refusedTexts(package);
    if (!refused.empty())
        return Fail(describeRefusal(refused.front()), Problem::Kind::InvalidInput);
    return {};
}

}  // namespace tesselino::setup
