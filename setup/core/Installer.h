#pragma once
// The installation actions, in the order the wizard calls them: prepare,
// copyFiles, createShortcuts, writeRecords, (finish page), startProgram.
//
// Everything up to and including the records is one transaction: a failure,
// or a cancel the user confirms, removes everything this run made (files,
// links, folders, the uninstall data) and puts back what it replaced, so no
// half installation remains and no success is shown before the uninstall
// data and the registry entry exist.
#include "setup/core/FileTransaction.h"
#include "setup/core/InstallPlan.h"
#include "setup/core/InstallProgress.h"
#include "setup/core/Package.h"
#include "setup/core/SetupDialogs.h"
#include "setup/core/UninstallData.h"

#include "platform/Registry.h"

#include <string>

namespace tesselino::setup {

// The hive of the uninstall entry for these places.
RegistryHive HiveOf(const SetupPlaces& places);

class Installer {
public:
    Installer(const Package& package, std::string packagePath, SetupDialogs& dialogs, InstallProgress& progress);

    // Works out and checks every destination. A refusal is shown and nothing
    // has been written. Refused as well: a folder whose uninstall data is not
    // an earlier installation of this product (another product's, or a file
    // we did not write), and a file or link that would replace one this
    // product did not install. Keeps an earlier installation's data, to be
    // merged into this one's.
    bool prepare(const std::string& installFolder, const std::string& programGroup, const SetupPlaces& places);
    // False after a failure (reported, rolled back) or a confirmed cancel.
    bool copyFiles();
    bool createShortcuts();
    // Records the package, saves the uninstall data and writes the uninstall
    // entry. False after a failure, which is shown and rolls everything back.
    bool writeRecords();
    // Starts the package's run file; a failure is not reported.
    void startProgram();

    bool cancelled() const { return cancelled_; }
    const InstallPlan& plan() const { return plan_; }
    const UninstallData& uninstallData() const { return uninstallData_; }
    std::string uninstallString() const;
    // Where the uninstall entry goes.
    RegistryHive uninstallHive() const { return hive_; }

private:
    bool refuse(const std::string& text);
    bool fail(const std::string& path, const std::string& reason);
    bool fail(const std::string& path, const Problem& problem);
    bool recordFolders(const Result<std::vector<std::string>>& created, const std::string& folder);
    void recordPackage();
    bool saveUninstallData();
    bool writeUninstallEntry();

    const Package& package_;
    std::string packagePath_;
    SetupDialogs& dialogs_;
    InstallProgress& progress_;
    std::string installFolderText_;
    InstallPlan plan_;
    RegistryHive hive_ = RegistryHive::LocalMachine;
    UninstallData uninstallData_;
    UninstallData previousData_;
    FileTransaction transaction_;
    bool cancelled_ = false;
};

}  // namespace tesselino::setup
