#pragma once
// A temporary root with a decoy home (program files folder, start menu,
// desktop) and registry, for running crafted packages and records through
// the installer and the uninstaller and comparing snapshots of everything.
#include "platform/Registry.h"
#include "setup/core/FileTransaction.h"
#include "setup/core/Installer.h"
#include "setup/core/PackageReader.h"
#include "setup/core/SetupTexts.h"
#include "setup/core/Uninstaller.h"
#include "tests/setup/ScriptedSetupDialogs.h"
#include "tests/setup/TestPackages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

namespace tesselino::setup::testing {

class DecoyHomeTest : public ::testing::Test {
public:
    // Path -> checksum of the content ("/" for a folder, "-> target" for a link).
    using Snapshot = std::map<std::string, std::string>;

    void SetUp() override
    {
        std::filesystem::create_directories(root / "registry/HKEY_LOCAL_MACHINE");
        setenv("MORVAN_REGISTRY_ROOT", (root / "registry").c_str(), 1);
        places.programFilesFolder = (root / "home/.local/opt").string();
        places.startMenuFolder = (root / "home/.local/share/applications").string();
        places.desktopFolder = (root / "home/Desktop").string();
        std::filesystem::create_directories(places.programFilesFolder);
        std::filesystem::create_directories(places.startMenuFolder);
        std::filesystem::create_directories(places.desktopFolder);
    }
    void TearDown() override
    {
        FileTransaction::limitSpaceForTests(std::nullopt);
        unsetenv("MORVAN_REGISTRY_ROOT");
    }

    std::string defaultFolder() const { return places.programFilesFolder + "/Morvan-Software/Tesselino/"; }
    std::string packagePath() const { return (root / "p.mvs").string(); }

    Snapshot snapshot() const
    {
        Snapshot found;
        for (const auto& item : std::filesystem::recursive_directory_iterator(root.path())) {
            const std::string path = item.path().string();
            if (path == packagePath())
                continue;
            if (item.is_symlink())
                found[path] = "-> " + std::filesystem::read_symlink(item.path()).string();
            else if (item.is_directory())
                found[path] = "/";
            else
                found[path] = std::to_string(std::hash<std::string>{}(readText(path)));
        }
        return found;
    }

    // The wizard's course from reading the package to the records, as far as
    // it gets; a refusal is shown as the wizard shows it.
    bool install(const SamplePackage& sample, const std::string& folder, const std::string& group,
                 ScriptedSetupDialogs& dialogs)
    {
        sample.writeTo(packagePath());
        auto package = ReadPackage(packagePath());
        if (!package) {
            dialogs.message(texts::kErrorCaption, kPackageReadError, SetupIcon::Error);
            return false;
        }
        if (const auto refused = RefusedTexts(*package); !refused.empty()) {
            dialogs.message(texts::kErrorCaption, texts::Refusal(refused.front()), SetupIcon::Error);
            return false;
        }
        InstallProgress progress;
        Installer installer(*package, packagePath(), dialogs, progress);
        return installer.prepare(folder, group, places) && installer.copyFiles() && installer.createShortcuts() &&
               installer.writeRecords();
    }

    UninstallResult uninstall(const std::string& folder)
    {
        auto uninstaller = Uninstaller::load(folder, places);
        if (!uninstaller) {
            ADD_FAILURE() << uninstaller.error().message;
            return {};
        }
        std::ostringstream out;
        return uninstaller->run(out);
    }

    TempFolder root;
    SetupPlaces places;
};

}  // namespace tesselino::setup::testing
