#pragma once
// The installer's main sequence: find and choose the package, run the pages,
// install, show the finish page, write the records and start the program.
#include "setup/core/InstallProgress.h"
#include "setup/core/SetupDialogs.h"
#include "setup/core/SetupPlaces.h"
#include "setup/core/WizardPages.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tesselino::setup {

class SetupWizard {
public:
    SetupWizard(WizardPages& pages, SetupDialogs& dialogs, InstallProgress& progress, SetupPlaces places);

    // Runs everything once; the installer ends when it returns. True when the
    // package was installed.
    bool run(const std::filesystem::path& programFolder);

    // The names of the folders directly in the start menu, as the file system
    // lists them.
    static std::vector<std::string> startMenuGroups(const std::string& startMenuFolder);

    // The first installed file that looks like help (".chm", ".hlp", ".html",
    // ".htm"), 0-based, or -1.
    static int helpFileIndex(const Package& package);

private:
    bool choosePackage(const std::filesystem::path& programFolder, std::filesystem::path& chosen);
    bool confirmCancel(const Package& package);

    WizardPages& pages_;
    SetupDialogs& dialogs_;
    InstallProgress& progress_;
    SetupPlaces places_;
};

}  // namespace tesselino::setup
