#pragma once
// The installation actions, in the order the wizard calls them: prepare,
// copyFiles, createShortcuts, (finish page), recordPackage,
// writeUninstallEntry, saveUninstallData, startProgram.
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
    // has been written.
    bool prepare(const std::string& installFolder, const std::string& programGroup, const SetupPlaces& places);
    // False after a failure (reported, rolled back) or a confirmed cancel.
    bool copyFiles();
    bool createShortcuts();
    void recordPackage();
    // False when the registry could not be written (the message is shown; the
    // installation stands).
    bool writeUninstallEntry();
    bool saveUninstallData();
    // Starts the package's run file; a failure is not reported.
    void startProgram();

    bool cancelled() const { return cancelled_; }
    const InstallPlan& plan() const { return plan_; }
    const UninstallData& uninstallData() const { return uninstallData_; }
    std::string uninstallString() const;

private:
    bool fail(const std::string& path, const std::string& reason);
    void recordFolders(const std::vector<std::string>& created);

    const Package& package_;
    std::string packagePath_;
    SetupDialogs& dialogs_;
    InstallProgress& progress_;
    std::string installFolderText_;
    InstallPlan plan_;
    UninstallData uninstallData_;
    FileTransaction transaction_;
    bool cancelled_ = false;
};

} // namespace tesselino::setup
