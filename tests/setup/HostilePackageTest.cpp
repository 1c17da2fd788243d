// Packages crafted to do harm, and uninstall data crafted the same way: each
// is refused before anything is written, or installs and uninstalls without
// touching anything outside the folders the installation made.
#include "platform/Registry.h"
#include "setup/core/UninstallEntry.h"
#include "tests/setup/DecoyHomeTest.h"

using namespace tesselino;
using namespace tesselino::setup;
using namespace tesselino::setup::testing;

namespace {

namespace fs = std::filesystem;

// Fixture that adds one file outside every install place to the decoy home; each hostile case aims
// at it, and the tests check afterwards that it is untouched.
class HostilePackageTest : public DecoyHomeTest {
public:
    void SetUp() override
    {
        // The base setup runs first, so whatever it prepares exists before the outside file is
        // written.
        DecoyHomeTest::SetUp();
        fs::create_directories(root / "outside");
        // This exact text is compared again after the uninstaller test, so any write through a
        // hostile path shows up.
        writeFile(outside(), bytesOf("the user's own file"));
    }

    // The victim path, rebuilt from root on each call.
    std::string outside() const { return (root / "outside/victim.txt").string(); }
    // Callers append names straight to it, as in installFolder() + "Hilfe", so it is used as a
    // path that ends in a separator.
    std::string installFolder() const { return defaultFolder(); }
};

// One hostile case: a label for the trace, an edit to the sample package, whether installation
// must succeed, and an optional typed folder, typed group and setup step.
struct Row {
    const char* what;
    std::function<void(SamplePackage&)> change;
    bool installs;
    std::string folder = "";  // typed, when not the default
    // After every row the loop removes this group's folders from program files and the start menu,
    // so rows keep to it unless the group itself is the case.
    std::string group = "Morvan-Software";
    // Runs before the snapshot is taken, so what it creates belongs to the baseline that must
    // survive a refused install.
    std::function<void(HostilePackageTest&)> before = nullptr;
};

}  // namespace

TEST_F(HostilePackageTest, EachIsRefusedBeforeWritingOrLeavesNothingBehind)
{
    // Both are captured by reference in the lambdas below and live in this scope as long as the
    // rows do.
    const std::string victim = outside();
    const std::string folder = installFolder();
    // Control characters in any text field of the description or in the typed folder and group,
    // and symlinked target folders, must be refused; the last three rows are unusual but valid and
    // must install and uninstall cleanly.
    const Row rows[] = {
        {"line break in a file name", [&](SamplePackage& s) { s.description.entries[2].fileName = "x\n" + victim; },
         false},
        {"line break in a subfolder",
         [&](SamplePackage& s) { s.description.entries[1].subfolder = "Hilfe\n" + victim; }, false},
        {"line break in a start-menu name",
         [&](SamplePackage& s) { s.description.entries[0].startMenuLinkName = "T\n" + victim; }, false},
        {"carriage return in a desktop name",
         [](SamplePackage& s) { s.description.entries[0].desktopLinkName = "T\r.lnk"; }, false},
        {"tab in the program group", [](SamplePackage& s) { s.description.programGroup = "Maker\tX\\Y"; }, false},
        {"line break in the install folder", [](SamplePackage& s) { s.description.installFolder = "A\nB"; }, false},
        {"line break in the program name", [](SamplePackage& s) { s.description.programName = "Tesselino\n/etc"; },
         false},
        {"DEL in the version", [](SamplePackage& s) { s.description.programVersion = "1\x7f"; }, false},
        {"line break in the registry text",
         [](SamplePackage& s) { s.description.registryText = "x\nHKEY_LOCAL_MACHINE\\Software\\Other"; }, false},
        {"line break in the typed folder", [](SamplePackage&) {}, false, folder + "\n" + victim},
        {"line break in the typed group", [](SamplePackage&) {}, false, "", "G\n/x"},
        {"a symlinked subfolder", [](SamplePackage&) {}, false, "", "Morvan-Software",
         [](HostilePackageTest& t) {
             // The install folder already exists, and its Hilfe subfolder is a link to outside,
             // where entry 1's file would land if the installer followed it.
             fs::create_directories(t.installFolder());
             fs::create_directory_symlink(t.root / "outside", t.installFolder() + "Hilfe");
         }},
        {"a symlinked start-menu folder", [](SamplePackage&) {}, false, "", "Morvan-Software",
         [](HostilePackageTest& t) {
             // The group folder in the start menu points outside, so any menu link written there
             // would land next to the victim.
             fs::create_directory_symlink(t.root / "outside", t.places.startMenuFolder + "/Morvan-Software");
         }},
        {"no files",
         [](SamplePackage& s) {
             // A package with no files still has to install, write uninstall data and be removed
             // without a trace.
             s.description.entries.clear();
             s.contents.clear();
             s.description.runFlag = false;
         },
         true},
        {"a 250-character name", [](SamplePackage& s) { s.description.entries[1].fileName = std::string(250, 'h'); },
         true},
        {"link names without .lnk",
         [](SamplePackage& s) {
             // Neither name ends in ".lnk"; the loop checks that both still become ".desktop"
             // entries.
             s.description.entries[0].startMenuLinkName = "Spiel";
             s.description.entries[0].desktopLinkName = "My.lnkfile";
         },
         true},
    };
    // Each row builds a fresh sample, and the install folders are cleared at the end of the
    // iteration.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SamplePackage sample;
        row.change(sample);
        // The hook runs before the snapshot, so its symlinks count as existing things that must
        // stay.
        if (row.before)
            row.before(*this);
        const Snapshot before = snapshot();
        // An empty folder field means the default folder.
        const std::string typed = row.folder.empty() ? folder : row.folder;

        ScriptedSetupDialogs dialogs;
        const bool installed = install(sample, typed, row.group, dialogs);
        EXPECT_EQ(installed, row.installs);
        // A refusal must show exactly one error dialog saying that nothing was installed, and the
        // snapshot must match the baseline exactly.
        if (!row.installs) {
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].caption, "Fehler");
            EXPECT_TRUE(dialogs.shown[0].text.ends_with("\nEs wurde nichts installiert.")) << dialogs.shown[0].text;
            EXPECT_EQ(snapshot(), before);
        } else {
            EXPECT_TRUE(dialogs.shown.empty());
            // Whatever was there stays as it was; new things appear only
            // where the installation puts them.
            const Snapshot after = snapshot();
            // A path that disappeared compares as "(gone)", so the failure message shows the
            // deletion and not an empty content.
            for (const auto& [path, content] : before)
                EXPECT_EQ(after.count(path) ? after.at(path) : "(gone)", content) << path;
            for (const auto& [path, content] : after) {
                if (before.count(path))
                    continue;
                // New paths are allowed only below program files, the start menu, the desktop or
                // the registry root.
                const bool allowed = path.starts_with(places.programFilesFolder + "/") ||
                                     path.starts_with(places.startMenuFolder + "/") ||
                                     path.starts_with(places.desktopFolder + "/") ||
                                     path.starts_with((root / "registry").string());
                EXPECT_TRUE(allowed) << path;
                // Menus and desktops take only entries named ".desktop".
                const bool link =
                    path.starts_with(places.startMenuFolder + "/") || path.starts_with(places.desktopFolder + "/");
                // Entries whose snapshot content is "/" are exempt from the suffix check.
                if (link && content != "/") {
                    EXPECT_TRUE(path.ends_with(".desktop")) << path;
                }
            }
            // The uninstall data must sit in the default folder, which every successful row
            // installs into.
            EXPECT_TRUE(fs::is_regular_file(folder + "mvuninstall.dat"));
            // With no failures and nothing skipped, uninstall must restore the baseline snapshot
            // exactly.
            const UninstallResult result = uninstall(folder);
            EXPECT_TRUE(result.failures.empty());
            EXPECT_TRUE(result.skipped.empty());
            EXPECT_EQ(snapshot(), before);
        }
        // The next row starts from a clean install folder.
        fs::remove_all(places.programFilesFolder + "/Morvan-Software");
        fs::remove_all(places.startMenuFolder + "/Morvan-Software");
    }
}

// The first version adds Alt/alt.txt; the second, installed into the same folder under the group
// "Spiele", leaves that file in place, and a single uninstall must still remove the files, folders
// and links of both versions.
TEST_F(HostilePackageTest, ReinstallThenUninstallLeavesNothing)
{
    const Snapshot before = snapshot();
    SamplePackage first;
    PackageEntry old = entry("alt.txt");
    // useSubfolder must be set for the subfolder name to take effect.
    old.useSubfolder = true;
    old.subfolder = "Alt";
    first.add(old, "only in the first version");
    ScriptedSetupDialogs dialogs;
    ASSERT_TRUE(install(first, installFolder(), "Morvan-Software", dialogs));
    // The second version drops a file and moves its links to another group.
    ASSERT_TRUE(install(SamplePackage(), installFolder(), "Spiele", dialogs));
    EXPECT_TRUE(dialogs.shown.empty());
    // The second install does not delete what the first left behind.
    EXPECT_TRUE(fs::exists(installFolder() + "Alt/alt.txt"));

    const UninstallResult result = uninstall(installFolder());
    EXPECT_TRUE(result.failures.empty());
    // No folder may be kept because of leftovers from the first version.
    EXPECT_TRUE(result.keptFolders.empty());
    EXPECT_EQ(snapshot(), before);
}

// After a genuine install, the uninstall data is edited to list things outside the installation;
// the uninstaller must skip them, still remove its own files, and report itself incomplete.
TEST_F(HostilePackageTest, UninstallerRemovesNothingOutsideWhatTheInstallationMade)
{
    ScriptedSetupDialogs dialogs;
    ASSERT_TRUE(install(SamplePackage(), installFolder(), "Morvan-Software", dialogs));

    // Another product's entry, and a link inside the install folder to the outside.
    {
        // The key is closed at the end of this block, before uninstall reads the registry.
        auto other = RegistryKey::create(RegistryHive::LocalMachine, UninstallKeyPath("Other"));
        ASSERT_TRUE(other);
        ASSERT_TRUE(other->writeValue("UninstallString", "/elsewhere/mvuninstall.exe"));
    }
    // A folder link inside the install folder that leads to the outside folder.
    fs::create_directory_symlink(root / "outside", installFolder() + "link");
    // An empty folder outside, which a step that removes folders could otherwise delete.
    fs::create_directories(root / "outside/empty");
    const std::string data = installFolder() + "mvuninstall.dat";
    std::string text = readText(data);
    // Three paths to the victim: absolute, through the link, and climbing out with "..".
    const std::string hostile = "[dateien]\r\n" + outside() + "\r\n" + installFolder() + "link/victim.txt\r\n" +
                                installFolder() + "../../../outside/victim.txt\r\n";
    // 11 is the length of "[dateien]\r\n", so the header is replaced by itself plus the hostile
    // lines right after it.
    text.replace(text.find("[dateien]\r\n"), 11, hostile);
    // 10 is the length of "[ordner]\r\n"; the empty outside folder and the link folder go first in
    // the folder list.
    text.replace(text.find("[ordner]\r\n"), 10,
                 "[ordner]\r\n" + (root / "outside/empty/").string() + "\r\n" + installFolder() + "link/\r\n");
    // The data ends with the [registry] section, as the worked example in InstallerTest shows, so
    // appending adds another product's key to it.
    text += "HKEY_LOCAL_MACHINE\\" + UninstallKeyPath("Other") + "\r\n";
    writeFile(data, bytesOf(text));

    const UninstallResult result = uninstall(installFolder());
    EXPECT_EQ(result.skipped.size(), 5u);
    // The victim keeps its text, the empty outside folder stays, and the other product's key is
    // still there.
    EXPECT_EQ(readText(outside()), "the user's own file");
    EXPECT_TRUE(fs::is_directory(root / "outside/empty"));
    EXPECT_TRUE(RegistryKey::open(RegistryHive::LocalMachine, UninstallKeyPath("Other")));
    // The genuine program file is still removed, so skipped lines do not stop the rest.
    EXPECT_FALSE(fs::exists(installFolder() + "tesselino"));
    // What it may not touch counts as left: the records stay, and say what is left.
    EXPECT_FALSE(result.complete);
    EXPECT_TRUE(RegistryKey::open(RegistryHive::LocalMachine, UninstallKeyPath("Tesselino")));
    EXPECT_TRUE(fs::exists(installFolder() + "mvuninstall.exe"));
    const std::string left = readText(data);
    // The rewritten data drops what was removed and keeps the outside path it refused to touch.
    EXPECT_EQ(left.find(installFolder() + "tesselino\r\n"), std::string::npos);
    EXPECT_NE(left.find(outside()), std::string::npos);
}

// The hive is a folder under root/registry; removing a key also removes each parent that is left
// with no values and no subkeys.
TEST_F(HostilePackageTest, RemovingTheKeyTidiesEmptyParentsUpToTheHive)
{
    const std::string key = UninstallKeyPath("Tesselino");
    ASSERT_TRUE(WriteUninstallEntry("Tesselino", "Tesselino 1.02", "/x/mvuninstall.exe"));
    ASSERT_TRUE(RemoveKeyAndEmptyParents(key));
    // With only this key present, every parent up to the hive folder goes.
    EXPECT_TRUE(fs::is_empty(root / "registry/HKEY_LOCAL_MACHINE"));

    // A parent with a value, or with another subkey, stays.
    ASSERT_TRUE(WriteUninstallEntry("Tesselino", "Tesselino 1.02", "/x/mvuninstall.exe"));
    ASSERT_TRUE(WriteUninstallEntry("Other", "Other 1", "/y/mvuninstall.exe"));
    {
        auto software = RegistryKey::create(RegistryHive::LocalMachine, "Software");
        ASSERT_TRUE(software);
        ASSERT_TRUE(software->writeValue("kept", "1"));
    }
    // The Uninstall key stays because Other is still under it.
    ASSERT_TRUE(RemoveKeyAndEmptyParents(key));
    EXPECT_FALSE(RegistryKey::open(RegistryHive::LocalMachine, key));
    EXPECT_TRUE(RegistryKey::open(RegistryHive::LocalMachine, UninstallKeyPath("Other")));
    // This time the chain stops at Software, which holds the value written above.
    ASSERT_TRUE(RemoveKeyAndEmptyParents(UninstallKeyPath("Other")));
    EXPECT_FALSE(RegistryKey::open(RegistryHive::LocalMachine, "Software\\Microsoft"));
    EXPECT_TRUE(RegistryKey::open(RegistryHive::LocalMachine, "Software"));
}
