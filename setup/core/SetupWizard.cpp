/*
 * Drives an interactive installation. choosePackage picks a package file in the program folder,
 * and run reads and checks it, then walks the Welcome, Folder and Group pages as a small state
 * machine until the group is accepted. The Installer is then driven through prepare, copyFiles,
 * createShortcuts and writeRecords in that order. Only after all four succeed does the finish page
 * offer to start the program and open the help file. All output goes through the WizardPages and
 * SetupDialogs references given to the constructor.
 */
#include "setup/core/SetupWizard.h"

#include "platform/ShellOpen.h"
#include "setup/core/InstallPlan.h"
#include "setup/core/Installer.h"
#include "setup/core/PackageFinder.h"
#include "setup/core/PackageReader.h"
#include "setup/core/PathText.h"
#include "setup/core/SetupTexts.h"
#include "setup/core/WizardTexts.h"

namespace tesselino::setup {

SetupWizard::SetupWizard(WizardPages& pages, SetupDialogs& dialogs, InstallProgress& progress, SetupPlaces places)
    : pages_(pages), dialogs_(dialogs), progress_(progress), places_(std::move(places))
{
}

// Listing stops quietly at the first error, so a missing or unreadable menu folder gives an empty
// or partial list rather than a failure.
std::vector<std::string> SetupWizard::startMenuGroups(const std::string& startMenuFolder)
{
    std::vector<std::string> groups;
    std::error_code error;
    for (std::filesystem::directory_iterator it(startMenuFolder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_directory(error))
            groups.push_back(it->path().filename().string());
    }
    return groups;
}

int SetupWizard::helpFileIndex(const Package& package)
{
    // Entries are tried in package order and the extensions are compared without regard to case,
    // so "Hilfe.HTM" matches; the first match wins.
    for (std::size_t i = 0; i < package.entries.size(); ++i) {
        const std::string& name = package.entries[i].fileName;
        for (const char* extension : {".chm", ".hlp", ".html", ".htm"}) {
            if (EndsWithNoCase(name, extension))
                return static_cast<int>(i);
        }
    }
    return -1;
}

bool SetupWizard::choosePackage(const std::filesystem::path& programFolder, std::filesystem::path& chosen)
{
    const std::vector<std::string> packages = FindPackages(programFolder);
    if (packages.empty()) {
        pages_.showFailure();
        return false;
    }
    // A single package is taken without reading it; run reads it afterwards.
    if (packages.size() == 1) {
        chosen = programFolder / packages.front();
        return true;
    }
    std::vector<std::string> lines;
    for (const std::string& name : packages) {
        // With several packages, every one is read to get its display name, and one unreadable
        // package ends the choice.
        auto package = ReadPackage(programFolder / name);
        if (!package) {
            dialogs_.message(texts::kErrorCaption, kPackageReadError, SetupIcon::Error);
            return false;
        }
        lines.push_back(package->displayName());
    }
    for (;;) {
        int index = -1;
        const PageResult result = pages_.showChoice(lines, index);
        if (result == PageResult::Cancel)
            return false;
        // Next without a valid selection shows a notice and then the list again; any other result,
        // such as Back, simply shows the list again.
        if (result == PageResult::Next && index >= 0 && index < static_cast<int>(packages.size())) {
            chosen = programFolder / packages[static_cast<std::size_t>(index)];
            return true;
        }
        if (result == PageResult::Next)
            dialogs_.message(texts::kNoticeCaption, texts::kChoiceMissing, SetupIcon::Information);
    }
}

bool SetupWizard::confirmCancel(const Package& package)
{
    return dialogs_.ask(texts::kSetupCaption, texts::CancelQuestion(package));
}

bool SetupWizard::run(const std::filesystem::path& programFolder)
{
    std::filesystem::path packagePath;
    if (!choosePackage(programFolder, packagePath))
        return false;
    auto read = ReadPackage(packagePath);
    if (!read) {
        dialogs_.message(texts::kErrorCaption, kPackageReadError, SetupIcon::Error);
        return false;
    }
    const Package package = std::move(*read);
    // A package that breaks the name rules goes no further than this.
    if (const auto refused = RefusedTexts(package); !refused.empty()) {
        dialogs_.message(texts::kErrorCaption, texts::Refusal(refused.front()), SetupIcon::Error);
        return false;
    }
    pages_.showBanner(package);

    enum class Page { Welcome, Folder, Group } page = Page::Welcome;
    std::string folder;
    std::string group;
    // After a refusal the page comes back with what the user typed.
    bool keepTyped = false;
    // The installer is built once, before the pages, and used only after the group page is
    // accepted.
    Installer installer(package, packagePath.string(), dialogs_, progress_);
    for (;;) {
        PageResult result;
        if (page == Page::Welcome) {
            result = pages_.showWelcome(package);
        } else if (page == Page::Folder) {
            // Every other visit starts again from the package's default.
            if (!keepTyped)
                folder = DefaultInstallFolder(package, places_);
            result = pages_.showFolder(package, folder);
        } else {
            if (!keepTyped)
                group = package.defaultProgramGroup();
            result = pages_.showGroup(package, startMenuGroups(places_.startMenuFolder), group);
        }
        // This is reset right after a page is shown, so only the visit that directly follows a
        // refusal keeps the typed text.
        keepTyped = false;
        if (result == PageResult::Cancel) {
            // If the user does not confirm the cancel, the same page comes back, starting again
            // from the default.
            if (confirmCancel(package))
                return false;
            continue;
        }
        if (result == PageResult::Back) {
            // Back on the Welcome page changes nothing and shows that page again.
            if (page == Page::Folder)
                page = Page::Welcome;
            else if (page == Page::Group)
                page = Page::Folder;
            continue;
        }
        // Next advances only after the current page's text passes its check; accepting the group
        // page ends the loop.
        if (page == Page::Welcome) {
            page = Page::Folder;
        } else if (page == Page::Folder) {
            // A folder the installer cannot use sends the user back to the page.
            if (const auto refused = RefusedInstallFolder(folder); !refused.empty()) {
                dialogs_.message(texts::kNoticeCaption, texts::Refusal(refused.front()), SetupIcon::Information);
                keepTyped = true;
                continue;
            }
            page = Page::Group;
        } else {
            if (const auto refused = RefusedProgramGroup(group); !refused.empty()) {
                dialogs_.message(texts::kNoticeCaption, texts::Refusal(refused.front()), SetupIcon::Information);
                keepTyped = true;
                continue;
            }
            break;
        }
    }

    // The finish page says the installation succeeded, so the records exist before it.
    if (!installer.prepare(folder, group, places_) || !installer.copyFiles() || !installer.createShortcuts() ||
        !installer.writeRecords())
        return false;
    bool run = false;
    bool help = false;
    pages_.showFinish(package, run, help);
    if (run)
        installer.startProgram();
    // The help index is an entry index and picks that entry's path from plan().paths; opening help
    // needs the user's tick, the package's helpFlag and a matching file.
    const int helpIndex = helpFileIndex(package);
    if (help && package.helpFlag && helpIndex >= 0 &&
        !ShellOpen(installer.plan().paths[static_cast<std::size_t>(helpIndex)])) {
        // The help file is a courtesy after a finished installation; without
        // a desktop opener the installation is no less complete.
    }
    return true;
}

}  // namespace tesselino::setup
