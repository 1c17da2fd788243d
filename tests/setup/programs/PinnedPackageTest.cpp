// One small package and its uninstall data, kept as files: mvpack and an
// installation today must give them byte for byte, so a change to the
// package layout or to the uninstall records shows here.
#include "setup/core/Installer.h"
#include "setup/core/PackageReader.h"
#include "tests/setup/ScriptedSetupDialogs.h"
#include "tests/setup/TestPackages.h"

#include <gtest/gtest.h>

using namespace tesselino::setup;
using namespace tesselino::setup::testing;

namespace {

// The fixture folder holds the manifest, the expected package bytes and the expected uninstall
// data. In that data, @ROOT@ stands where the run's temporary path belongs.
const std::string kPinned = std::string(TESSELINO_SOURCE_DIR) + "/tests/fixtures/pinned-package";

// Replaces every occurrence of from. Each search resumes after the inserted text, so text inside a
// replacement is never replaced again. Example: "@ROOT@/a @ROOT@/b" with to "/tmp/x" becomes
// "/tmp/x/a /tmp/x/b".
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(PinnedPackage, MvpackBuildsThePinnedBytes)
{
    TempFolder root;
    const std::string out = (root / "Tesselino.mvs").string();
    const std::string command =
        std::string(TESSELINO_BIN_DIR) + "/mvpack build " + kPinned + "/Tesselino.manifest -o " + out;
    // std::system returns the wait status, which is 0 only for a normal exit with code 0.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // The bytes are compared whole, so any change to the package layout fails here.
    EXPECT_EQ(readFile(out), readFile(kPinned + "/Tesselino.mvs"));
}

TEST(PinnedPackage, InstallingItWritesThePinnedUninstallData)
{
    TempFolder root;
    std::filesystem::create_directories(root / "registry");
    // The installer writes registry records below this folder, not into a shared location.
    setenv("MORVAN_REGISTRY_ROOT", (root / "registry").c_str(), 1);
    SetupPlaces places;
    places.programFilesFolder = (root / "Programme").string();
    places.startMenuFolder = (root / "home/.local/share/applications").string();
    places.desktopFolder = (root / "home/Desktop").string();
    // Only the program-files and desktop folders exist beforehand. The start menu folder is left
    // for the installation to make.
    std::filesystem::create_directories(places.programFilesFolder);
    std::filesystem::create_directories(places.desktopFolder);

    const std::string packagePath = kPinned + "/Tesselino.mvs";
    auto package = ReadPackage(packagePath);
    ASSERT_TRUE(package) << package.error().message;
    ScriptedSetupDialogs dialogs;
    InstallProgress progress;
    Installer installer(*package, packagePath, dialogs, progress);
    const std::string folder = DefaultInstallFolder(*package, places);
    // The steps run in this order: prepare, copyFiles, createShortcuts, writeRecords. Each must
    // succeed before the next one makes sense.
    ASSERT_TRUE(installer.prepare(folder, package->defaultProgramGroup(), places));
    ASSERT_TRUE(installer.copyFiles());
    ASSERT_TRUE(installer.createShortcuts());
    ASSERT_TRUE(installer.writeRecords());
    // A normal installation of this package must not raise any notice or question.
    EXPECT_TRUE(dialogs.shown.empty());
    // Cleared so that later tests in the same process do not write into this run's registry
    // folder.
    unsetenv("MORVAN_REGISTRY_ROOT");

    // Absolute paths differ on every run, so the placeholder is filled in with this run's root
    // before comparing.
    const std::string expected = replaced(readText(kPinned + "/mvuninstall.dat"), "@ROOT@", root.path().string());
    // The folder is joined with no separator, so this relies on DefaultInstallFolder returning it
    // with a trailing slash.
    EXPECT_EQ(readText(folder + "mvuninstall.dat"), expected);
}
