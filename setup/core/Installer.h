#pragma once
// The installation actions, in the order the wizard calls them: prepare,
// copyFiles, createShortcuts, (finish page), recordPackage,
// saveUninstallData, writeUninstallEntry (only when the data was saved, so
// no registry entry ever points at an uninstaller without its data),
// startProgram.
//
// Copying and shortcuts form one transaction: a failure, or a cancel the user
// confirms, removes everything this run made (files, links, folders) and
// puts back files it replaced, so no half installation remains.
#include "setup/core/FileTransaction.h"
#include "setup/core/InstallPlan.h"
#include "setup/core/InstallProgress.h"
#include "setup/core/Package.h"
#include "setup/core/SetupDialogs.h"
#include "setup/core/UninstallData.h"

#include <string>

namespace tesselino::setup {

class Installer {
public:
    Installer(const Package& package, std::string packagePath, SetupDialogs& dialogs, InstallProgress& progress);

    // Works out and checks every destination. A refusal is shown and nothing
    // has been written. Keeps the uninstall data of an earlier installation
    // into the same folder, to be merged into this one's.
    bool prepare(const std::string& installFolder, const std::string& programGroup, const SetupPlaces& places);
    // False after a failure (reported, rolled back) or a confirmed cancel.
    bool copyFiles();
    bool createShortcuts();
    // Records the package, the folder, the registry texts and what an earlier
    // installation made.
    void recordPackage();
    bool saveUninstallData();
    // False when the registry could not be written (the message is shown; the
    // installation stands).
    bool writeUninstallEntry();
    // Starts the package's run file; a failure is not reported.
    void startProgram();

    bool cancelled() const { return cancelled_; }
    const InstallPlan& plan() const { return plan_; }
    const UninstallData& uninstallData() const { return uninstallData_; }
    std::string uninstallString() const;

private:
    bool fail(const std::string& path, const std::string& reason);
    bool fail(const std::string& path, const Problem& problem);
    void recordFolders(const std::vector<std::string>& created);

    const Package& package_;
    std::string packagePath_;
    SetupDialogs& dialogs_;
    InstallProgress& progress_;
    std::string installFolderText_;
    InstallPlan plan_;
    UninstallData uninstallData_;
    UninstallData previousData_;
    FileTransaction transaction_;
    bool cancelled_ = false;
};

}  // namespace tesselino::setup
