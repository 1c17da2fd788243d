/*
 * Tests run the Installer through prepare, copyFiles, createShortcuts and writeRecords, in that
 * order, inside a temporary root whose registry is a folder named by MORVAN_REGISTRY_ROOT. The
 * worked example fixes the uninstall data line for line. Other tests check planned paths, link
 * names and .desktop text, file rights under a umask, the uninstaller's menu entry and registry
 * key, and the dialogs of RunUninstallCommand. Refusals must come from prepare before anything is
 * written, and a later failure or a confirmed cancel must roll back until leftovers() matches its
 * earlier value. The fixture's dialogs and progress recorders collect across every installer in a
 * test.
 */
#include "setup/core/Installer.h"
#include "platform/Registry.h"
#include "setup/core/DesktopEntry.h"
#include "setup/core/PackageReader.h"
#include "setup/core/SetupTexts.h"
#include "setup/core/UninstallCommand.h"
#include "tests/setup/ScriptedSetupDialogs.h"
#include "tests/setup/TestPackages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <sys/stat.h>

using namespace tesselino;
using namespace tesselino::setup;
using namespace tesselino::setup::testing;

namespace {

// A home with a start menu and a desktop, and a registry root, all temporary.
class InstallerTest : public ::testing::Test {
protected:
    // The registry root variable is set before any test code touches the registry, so all keys
    // land under this test's temporary root.
    void SetUp() override
    {
        std::filesystem::create_directories(root / "registry");
        setenv("MORVAN_REGISTRY_ROOT", (root / "registry").c_str(), 1);
        places.programFilesFolder = (root / "Programme").string();
        places.startMenuFolder = (root / "home/.local/share/applications").string();
        places.desktopFolder = (root / "home/Desktop").string();
        // Creating the three places here makes them and their parents the baseline that
        // leftovers() reports before any install.
        std::filesystem::create_directories(places.programFilesFolder);
        std::filesystem::create_directories(places.startMenuFolder);
        std::filesystem::create_directories(places.desktopFolder);
    }
    // Unset so that code run after this test does not use a registry folder that is deleted with
    // the root.
    void TearDown() override { unsetenv("MORVAN_REGISTRY_ROOT"); }

    // Writes the package and reads it back as the installer would.
    Package load(const SamplePackage& sample)
    {
        // Writing the package and reading it back goes through the real package reader, so the
        // tests see what the installer would see.
        sample.writeTo(packagePath());
        auto package = ReadPackage(packagePath());
        // On a read error the test records a failure and goes on with an empty Package.
        EXPECT_TRUE(package) << (package ? "" : package.error().message);
        return package.value_or(Package{});
    }
    std::string packagePath() const { return (root / "p.mvs").string(); }
    // Ends with a slash; tests append file names to it directly.
    std::string installFolder() const { return places.programFilesFolder + "/Morvan-Software/Tesselino/"; }

    // Everything below the root except the package and the registry.
    std::vector<std::string> leftovers() const
    {
        std::vector<std::string> found;
        for (const auto& item : std::filesystem::recursive_directory_iterator(root.path())) {
            const std::string path = item.path().string();
            // Matching "/registry" anywhere in the path drops the registry folder and everything
            // below it.
            if (path != packagePath() && path.find("/registry") == std::string::npos)
                found.push_back(path);
        }
        // Sorted so that two listings compare equal whatever order the directory iteration takes.
        std::sort(found.begin(), found.end());
        return found;
    }

    TempFolder root;
    SetupPlaces places;
    // Shared by every installer in a test, so its shown list and answers carry over; tests that
    // need a clean count create their own.
    ScriptedSetupDialogs dialogs;
    RecordingProgress progress;
};

SamplePackage workedExample()
{
    SamplePackage sample;
    sample.description.entries.clear();
    sample.contents.clear();
    // The backslash splits the group into two folder levels, Morvan-Software and Tesselino.
    sample.description.programGroup = "Morvan-Software\\Tesselino";
    PackageEntry game = entry("tesselino.exe");
    game.startMenuLink = true;
    game.startMenuLinkName = "Tesselino";
    game.desktopLink = true;
    game.desktopLinkName = "Tesselino.lnk";
    // The literal is split so that the hex escape ends after 7f; written together, the following E
    // and F would be read as more hex digits.
    sample.add(game, "\x7f"
                     "ELF game");
    sample.add(entry("mvuninstall.exe"), "\x7f"
                                         "ELF uninstaller");
    return sample;
}

// Masking with 0777 keeps the permission bits and drops the file type and the setuid, setgid and
// sticky bits.
mode_t modeOf(const std::string& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

}  // namespace

// The expected lines list each place's folders deepest first, links before files, the two files in
// reverse of package order, and the registry key last.
TEST_F(InstallerTest, WorkedExampleGivesTheUninstallDataLineForLine)
{
    const Package package = load(workedExample());
    Installer installer(package, packagePath(), dialogs, progress);
    ASSERT_TRUE(installer.prepare(installFolder(), package.defaultProgramGroup(), places));
    ASSERT_TRUE(installer.copyFiles());
    ASSERT_TRUE(installer.createShortcuts());
    ASSERT_TRUE(installer.writeRecords());
    EXPECT_TRUE(dialogs.shown.empty());

    const std::string apps = places.startMenuFolder;
    const std::string folder = installFolder();
    const std::vector<std::string> expected = {
        "// Informationen zur Deinstallation",
        "// Automatisch erzeugt von Morvan-Setup 1.1",
        "",
        "[ordner]",
        apps + "/Morvan-Software/Tesselino/",
        apps + "/Morvan-Software/",
        folder,
        places.programFilesFolder + "/Morvan-Software/",
        "[dateien]",
        apps + "/Morvan-Software/Tesselino/Tesselino entfernen.desktop",
        places.desktopFolder + "/Tesselino.desktop",
        apps + "/Morvan-Software/Tesselino/Tesselino.desktop",
        folder + "mvuninstall.exe",
        folder + "tesselino.exe",
        "[paketname]",
        "Tesselino 1.02",
        "[programmordner]",
        folder,
        "[registry]",
        "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tesselino",
    };
    EXPECT_EQ(installer.uninstallData().lines(), expected);
    std::string file;
    // The file on disk ends every line with CRLF, the last one included.
    for (const std::string& line : expected)
        file += line + "\r\n";
    EXPECT_EQ(readText(folder + "mvuninstall.dat"), file);

    EXPECT_EQ(readText(folder + "tesselino.exe"), "\x7f"
                                                  "ELF game");
    // Only the owner's execute bit is checked here; the full modes are tested under a umask
    // further down.
    EXPECT_EQ(modeOf(folder + "tesselino.exe") & 0100, 0100u);
    // The key carries the package name and version as display name, and UninstallString points at
    // the installed uninstaller.
    auto key = RegistryKey::open(RegistryHive::LocalMachine,
                                 "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tesselino");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->readValue("DisplayName").value(), "Tesselino 1.02");
    EXPECT_EQ(key->readValue("UninstallString").value(), folder + "mvuninstall.exe");
}

// The sample's second entry gets the subfolder " /Hilfe", which must reduce to Hilfe; an entry
// with both useSubfolder and ignoreSubfolder set goes straight into the install folder.
TEST_F(InstallerTest, DestinationFoldersFollowSubfolderFlags)
{
    SamplePackage sample;
    sample.description.entries[1].subfolder = " /Hilfe";
    PackageEntry ignored = entry("ignored.txt");
    ignored.useSubfolder = true;
    ignored.ignoreSubfolder = true;
    ignored.subfolder = "Hilfe";
    sample.add(ignored, "x");
    const Package package = load(sample);

    // The typed folder with and without its trailing slash must give the same paths.
    for (const std::string& typed : {installFolder(), installFolder().substr(0, installFolder().size() - 1)}) {
        const InstallPlan plan = PlanInstallation(package, typed, "G", places);
        // gtest builds the message only when the assertion fails, so front() is reached only with
        // a non-empty list.
        ASSERT_TRUE(plan.refused.empty()) << DescribeRefusal(plan.refused.front());
        EXPECT_EQ(plan.paths,
                  (std::vector<std::string>{installFolder() + "tesselino", installFolder() + "Hilfe/hauptue.html",
                                            installFolder() + "mvuninstall.exe", installFolder() + "ignored.txt"}));
    }

    // The folder is recorded as typed; a backslash from a package separates.
    Installer installer(package, packagePath(), dialogs, progress);
    // No trailing slash here, so the record shows that the folder is kept exactly as typed.
    const std::string typed = places.programFilesFolder + "/Spiel";
    ASSERT_TRUE(installer.prepare(typed, "G", places));
    ASSERT_TRUE(installer.copyFiles());
    ASSERT_TRUE(installer.createShortcuts());
    ASSERT_TRUE(installer.writeRecords());
    EXPECT_EQ(installer.uninstallData().entries("programmordner"), std::vector<std::string>{typed});
    // DefaultInstallFolder gives the same path the fixture uses, trailing slash included.
    EXPECT_EQ(DefaultInstallFolder(package, places), installFolder());
}

TEST_F(InstallerTest, LinkNamesBecomeDesktopEntries)
{
    SamplePackage sample;
    sample.description.programGroup = "Maker\\Product";
    auto& game = sample.description.entries[0];
    // ".lnk" is dropped in any letter case, backslashes in a menu name make subfolders and empty
    // parts are ignored, and the typed group goes in front of Product: "Maker" gives
    // /Maker/Product, an empty group gives /Product. A name that already ends in ".desktop" keeps
    // it, and any other name gets ".desktop" added, so My.lnkfile becomes My.lnkfile.desktop.
    const struct {
        const char* startMenu;
        const char* group;
        std::string expected;
        const char* desktopName;
        const char* desktop;
    } cases[] = {
        {"Spiel", "Maker", "/Maker/Product/Spiel.desktop", "Spiel.Lnk", "Spiel.desktop"},
        {"Spiel.LNK", "Maker", "/Maker/Product/Spiel.desktop", "Spiel", "Spiel.desktop"},
        {"\\Unter\\Spiel\\", "Maker", "/Maker/Product/Unter/Spiel.desktop", "Spiel.desktop", "Spiel.desktop"},
        {"Spiel", "", "/Product/Spiel.desktop", "Spiel.lnk", "Spiel.desktop"},
        // Menus take only names ending in ".desktop".
        {"Mein.lnkSpiel", "Maker", "/Maker/Product/Mein.lnkSpiel.desktop", "My.lnkfile", "My.lnkfile.desktop"},
    };
    for (const auto& c : cases) {
        game.startMenuLinkName = c.startMenu;
        game.desktopLinkName = c.desktopName;
        const Package package = load(sample);
        const InstallPlan plan = PlanInstallation(package, installFolder(), c.group, places);
        ASSERT_TRUE(plan.refused.empty()) << DescribeRefusal(plan.refused.front());
        ASSERT_EQ(plan.links.size(), 3u);  // the last one uninstalls
        // The menu link comes first and the desktop link second.
        EXPECT_EQ(plan.links[0].path, places.startMenuFolder + c.expected) << c.startMenu;
        EXPECT_EQ(plan.links[1].path, places.desktopFolder + "/" + c.desktop) << c.desktopName;
        EXPECT_TRUE(plan.links[1].onDesktop);
    }
}

// Three files give three steps, and percentages round to nearest: 1 of 3 is 33.3, giving 33, and 2
// of 3 is 66.7, giving 67.
TEST_F(InstallerTest, CopyWindowCountsFiles)
{
    const Package package = load(SamplePackage());
    Installer installer(package, packagePath(), dialogs, progress);
    ASSERT_TRUE(installer.prepare(installFolder(), "G", places));
    ASSERT_TRUE(installer.copyFiles());
    EXPECT_EQ(progress.countTexts, (std::vector<std::string>{"Kopiere Datei 1 von 3...", "Kopiere Datei 2 von 3...",
                                                             "Kopiere Datei 3 von 3..."}));
    EXPECT_EQ(progress.percents, (std::vector<int>{33, 67, 100}));
    // destinations follows the copy order, so index 1 is the second package entry, in its Hilfe
    // subfolder.
    EXPECT_EQ(progress.destinations[1], installFolder() + "Hilfe/hauptue.html");
}

TEST_F(InstallerTest, InstalledFilesAndLinksGetTheirRights)
{
    const Package package = load(SamplePackage());
    Installer installer(package, packagePath(), dialogs, progress);
    ASSERT_TRUE(installer.prepare(installFolder(), package.defaultProgramGroup(), places));
    ASSERT_TRUE(installer.copyFiles());
    ASSERT_TRUE(installer.createShortcuts());

    // Both programs get execute rights for owner, group and others; the help page gets none.
    EXPECT_EQ(modeOf(installFolder() + "tesselino") & 0111, 0111u);
    EXPECT_EQ(modeOf(installFolder() + "mvuninstall.exe") & 0111, 0111u);
    EXPECT_EQ(modeOf(installFolder() + "Hilfe/hauptue.html") & 0111, 0u);
    const std::string desktop = places.desktopFolder + "/Tesselino.desktop";
    EXPECT_EQ(modeOf(desktop) & 0100, 0100u);
    // Exec quotes the program path, and Path is the install folder without its trailing slash.
    EXPECT_EQ(readText(desktop), "[Desktop Entry]\n"
                                 "Type=Application\n"
                                 "Name=Tesselino\n"
                                 "Comment=Link by Morvan\n"
                                 "Exec=\"" +
                                     installFolder() +
                                     "tesselino\"\n"
                                     "Path=" +
                                     installFolder().substr(0, installFolder().size() - 1) + "\n");
    // No temporary ".mvsetup-" files may remain once the phases have run.
    for (const std::string& path : leftovers())
        EXPECT_EQ(path.find(".mvsetup-"), std::string::npos) << path;
}

TEST_F(InstallerTest, AnInstallationForEveryoneIsReadableWhateverTheUmask)
{
    // For everyone the others may read and run it; for one user the
    // account's umask stands. Each installer rolls back as it goes.
    struct Case {
        bool perUser;
        mode_t folder, program, text;
    };
    // A umask of 077 strips group and other rights from anything created without explicit modes;
    // the previous mask is restored after the loop.
    const mode_t before = ::umask(077);
    for (const Case c : {Case{false, 0755, 0755, 0644}, Case{true, 0700, 0700, 0600}}) {
        SCOPED_TRACE(c.perUser ? "one user" : "everyone");
        places.perUser = c.perUser;
        const Package package = load(SamplePackage());
        Installer installer(package, packagePath(), dialogs, progress);
        ASSERT_TRUE(installer.prepare(installFolder(), package.defaultProgramGroup(), places));
        ASSERT_TRUE(installer.copyFiles());
        // For everyone the folders and programs must be 0755 and text 0644 even under umask 077;
        // for one user they are 0700 and 0600, which is what umask 077 leaves.
        EXPECT_EQ(modeOf(places.programFilesFolder + "/Morvan-Software"), c.folder);
        EXPECT_EQ(modeOf(installFolder() + "Hilfe"), c.folder);
        EXPECT_EQ(modeOf(installFolder() + "tesselino"), c.program);
        EXPECT_EQ(modeOf(installFolder() + "Hilfe/hauptue.html"), c.text);
    }
    ::umask(before);
}

TEST_F(InstallerTest, TheUninstallerGetsAMenuEntryAndTheRegistryNamesIt)
{
    // Every file gets the same content; only the names differ between cases.
    const auto uninstaller = [] {
        return "\x7f"
               "ELF uninstaller";
    };
    // When both names are present, mvuninstall is chosen over mvuninstall.exe; with no uninstaller
    // in the install folder itself there is no menu entry, and UninstallString still names
    // mvuninstall.exe.
    const struct {
        std::vector<std::string> names;  // files of the install folder; "Hilfe/..." in the help folder
        std::string uninstaller;         // empty: no menu entry
        std::string uninstallString;
    } cases[] = {
        {{"spiel", "mvuninstall"}, "mvuninstall", "mvuninstall"},
        {{"spiel", "mvuninstall.exe"}, "mvuninstall.exe", "mvuninstall.exe"},
        {{"mvuninstall.exe", "mvuninstall"}, "mvuninstall", "mvuninstall"},
        // Only the install folder's own uninstaller counts.
        {{"spiel", "Hilfe/mvuninstall"}, "", "mvuninstall.exe"},
        {{"spiel"}, "", "mvuninstall.exe"},
    };
    for (const auto& c : cases) {
        SamplePackage sample;
        sample.description.entries.clear();
        sample.contents.clear();
        for (const std::string& name : c.names) {
            // For a name without a slash, rfind returns npos and npos + 1 wraps to 0, so the whole
            // name is taken; "Hilfe/mvuninstall" gives mvuninstall.
            PackageEntry file = entry(name.substr(name.rfind('/') + 1));
            file.useSubfolder = name.starts_with("Hilfe/");
            // The subfolder is set on every file but only used where useSubfolder is true.
            file.subfolder = "Hilfe";
            sample.add(file, uninstaller());
        }
        // Program files, the start menu and the registry are reset between cases, and the registry
        // root is recreated, so no case sees an earlier case's files or key.
        std::filesystem::remove_all(root / "Programme");
        std::filesystem::remove_all(places.startMenuFolder);
        std::filesystem::remove_all(root / "registry");
        std::filesystem::create_directories(root / "registry");
        const Package package = load(sample);
        Installer installer(package, packagePath(), dialogs, progress);
        ASSERT_TRUE(installer.prepare(installFolder(), "Spiele", places));
        ASSERT_TRUE(installer.copyFiles() && installer.createShortcuts() && installer.writeRecords());

        // The uninstaller's menu entry sits in the typed group plus the program name.
        const std::string link = places.startMenuFolder + "/Spiele/Tesselino/Tesselino entfernen.desktop";
        EXPECT_EQ(std::filesystem::exists(link), !c.uninstaller.empty()) << c.names.back();
        if (!c.uninstaller.empty()) {
            // The uninstaller runs with a quoted "--windows" argument after its own quoted path.
            EXPECT_EQ(readText(link), "[Desktop Entry]\n"
                                      "Type=Application\n"
                                      "Name=Tesselino entfernen\n"
                                      "Comment=Link by Morvan\n"
                                      "Exec=\"" +
                                          installFolder() + c.uninstaller +
                                          "\" \"--windows\"\n"
                                          "Path=" +
                                          installFolder().substr(0, installFolder().size() - 1) + "\n");
            const auto files = installer.uninstallData().entries("dateien");
            // The entry is listed under dateien, so uninstalling removes it too.
            EXPECT_NE(std::find(files.begin(), files.end(), link), files.end());
        }
        auto key = RegistryKey::open(RegistryHive::LocalMachine,
                                     "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tesselino");
        ASSERT_TRUE(key);
        // With no uninstaller file, the key still names mvuninstall.exe in the install folder.
        EXPECT_EQ(key->readValue("UninstallString").value(), installFolder() + c.uninstallString);
    }
}

// The worked example is installed and fully recorded, then uninstalled three times with different
// dialog scripts.
TEST_F(InstallerTest, UninstallCommandAsksFirstAndTellsTheOutcome)
{
    const auto before = leftovers();
    const Package package = load(workedExample());
    Installer installer(package, packagePath(), dialogs, progress);
    ASSERT_TRUE(installer.prepare(installFolder(), package.defaultProgramGroup(), places));
    ASSERT_TRUE(installer.copyFiles() && installer.createShortcuts() && installer.writeRecords());
    const auto installed = leftovers();

    // "Nein" leaves everything.
    ScriptedSetupDialogs refusing;
    std::ostringstream out;
    // With no scripted answers the question gets a no, and nothing is removed.
    EXPECT_EQ(RunUninstallCommand(installFolder(), places, false, refusing, out), UninstallRefused);
    ASSERT_EQ(refusing.shown.size(), 1u);
    EXPECT_EQ(refusing.shown[0].caption, "Deinstallation");
    EXPECT_EQ(refusing.shown[0].text, "Wollen Sie Tesselino 1.02 wirklich entfernen?");
    EXPECT_EQ(refusing.shown[0].icon, SetupIcon::Question);
    EXPECT_EQ(leftovers(), installed);

    // "Ja" removes it all and says so.
    ScriptedSetupDialogs agreeing;
    // true answers yes to the one question.
    agreeing.answers = {true};
    EXPECT_EQ(RunUninstallCommand(installFolder(), places, false, agreeing, out), UninstallRemoved);
    ASSERT_EQ(agreeing.shown.size(), 2u);
    EXPECT_EQ(agreeing.shown[1].text, "Tesselino 1.02 wurde entfernt.");
    EXPECT_EQ(agreeing.shown[1].icon, SetupIcon::Information);
    // Everything installed is gone, back to the listing from before the install.
    EXPECT_EQ(leftovers(), before);

    // Without records there is nothing to ask about.
    ScriptedSetupDialogs nothing;
    // The records went with the rest, so the third run cannot read the uninstall data and shows
    // one error that names that file.
    EXPECT_EQ(RunUninstallCommand(installFolder(), places, false, nothing, out), UninstallIncomplete);
    ASSERT_EQ(nothing.shown.size(), 1u);
    EXPECT_EQ(nothing.shown[0].icon, SetupIcon::Error);
    EXPECT_TRUE(nothing.shown[0].text.starts_with("Die Deinstallationsdaten\n" + installFolder() +
                                                  "mvuninstall.dat\nlassen sich nicht lesen: "))
        << nothing.shown[0].text;
    EXPECT_TRUE(nothing.shown[0].text.ends_with(".\nEs wurde nichts entfernt.")) << nothing.shown[0].text;
}

// places.perUser moves the uninstall key from LocalMachine to CurrentUser; running twice into the
// same folder must still record that key only once.
TEST_F(InstallerTest, AnInstallationForOneUserKeepsItsUninstallEntryInThatUsersHive)
{
    places.perUser = true;
    const auto before = leftovers();
    const Package package = load(workedExample());
    const std::string keyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tesselino";
    // A second run into the same folder takes the first one's records as its own.
    for (int run = 0; run < 2; ++run) {
        Installer installer(package, packagePath(), dialogs, progress);
        ASSERT_TRUE(installer.prepare(installFolder(), package.defaultProgramGroup(), places));
        ASSERT_TRUE(installer.copyFiles() && installer.createShortcuts() && installer.writeRecords());
        // A single registry line after each run, not one per run.
        EXPECT_EQ(installer.uninstallData().entries("registry"),
                  std::vector<std::string>{"HKEY_CURRENT_USER\\" + keyPath});
    }
    EXPECT_TRUE(dialogs.shown.empty());
    auto key = RegistryKey::open(RegistryHive::CurrentUser, keyPath);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->readValue("UninstallString").value(), installFolder() + "mvuninstall.exe");
    EXPECT_FALSE(RegistryKey::open(RegistryHive::LocalMachine, keyPath));

    std::ostringstream out;
    // The out stream gets one "Entfernt:" line for the removed key.
    EXPECT_EQ(RunUninstallCommand(installFolder(), places, true, dialogs, out), UninstallRemoved) << out.str();
    EXPECT_NE(out.str().find("Entfernt: HKEY_CURRENT_USER\\" + keyPath + "\n"), std::string::npos) << out.str();
    EXPECT_FALSE(RegistryKey::open(RegistryHive::CurrentUser, keyPath));
    // Nothing from either run remains.
    EXPECT_EQ(leftovers(), before);
}

// QuoteExecArgument wraps the path in double quotes, puts a backslash before each ", $, ` and \,
// and doubles each %.
TEST(DesktopEntry, ExecArgumentsAreQuotedAndEscaped)
{
    const struct {
        const char* path;
        const char* quoted;
    } cases[] = {
        {"/opt/a b/spiel", "\"/opt/a b/spiel\""},
        {"/x/\"q\"", "\"/x/\\\"q\\\"\""},
        {"/x/$HOME`id`", "\"/x/\\$HOME\\`id\\`\""},
        {"/x/a\\b", "\"/x/a\\\\b\""},
        {"/x/100%", "\"/x/100%%\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuoteExecArgument(c.path), c.quoted) << c.path;
    // The value escapes come on top: a backslash is written four times.
    EXPECT_NE(DesktopEntryText("N", "/x/a\\b", true).find("Exec=\"/x/a\\\\\\\\b\"\n"), std::string::npos);
    // With false, the Exec line opens the path through xdg-open instead of running it.
    EXPECT_NE(DesktopEntryText("N", "/x/hilfe.html", false).find("Exec=xdg-open \"/x/hilfe.html\"\n"),
              std::string::npos);
    // A leading space in the name is written as \s and a line break as \n.
    EXPECT_NE(DesktopEntryText(" N\n", "/x/y", true).find("Name=\\sN\\n\n"), std::string::npos);
    // LinkDisplayName drops the folder and the .desktop suffix.
    EXPECT_EQ(LinkDisplayName("/a/Tesselino.desktop"), "Tesselino");
}

// Each case spoils one field of the last entry; prepare must refuse with one error dialog, and the
// leftovers check at the end shows that no case created anything.
TEST_F(InstallerTest, UnsafeNamesAreRefusedBeforeAnythingIsWritten)
{
    const struct {
        const char* what;
        void (*change)(PackageEntry&);
    } cases[] = {
        {"empty name", [](PackageEntry& e) { e.fileName = ""; }},
        {"absolute name", [](PackageEntry& e) { e.fileName = "/etc/passwd"; }},
        {"name with a folder", [](PackageEntry& e) { e.fileName = "a/b"; }},
        {"name with a backslash", [](PackageEntry& e) { e.fileName = "..\\b"; }},
        {"dot", [](PackageEntry& e) { e.fileName = "."; }},
        {"dot dot", [](PackageEntry& e) { e.fileName = ".."; }},
        {"subfolder climbing out",
         [](PackageEntry& e) {
             e.useSubfolder = true;
             e.subfolder = "a\\..\\..\\x";
         }},
        {"start-menu link climbing out", [](PackageEntry& e) { e.startMenuLinkName = "..\\..\\..\\x"; }},
        {"empty start-menu link", [](PackageEntry& e) { e.startMenuLinkName = "\\"; }},
        {"desktop link in a folder", [](PackageEntry& e) { e.desktopLinkName = "sub/x.lnk"; }},
        {"desktop link climbing out", [](PackageEntry& e) { e.desktopLinkName = ".."; }},
    };
    for (const auto& c : cases) {
        SamplePackage sample;
        // The bad entry comes last, so a late check would have copied the others.
        c.change(sample.description.entries[2]);
        // Both links are switched on and given harmless names where the case left them empty, so
        // only the spoiled field can cause the refusal.
        sample.description.entries[2].startMenuLink = true;
        sample.description.entries[2].desktopLink = true;
        if (sample.description.entries[2].startMenuLinkName.empty())
            sample.description.entries[2].startMenuLinkName = "ok";
        if (sample.description.entries[2].desktopLinkName.empty())
            sample.description.entries[2].desktopLinkName = "ok.lnk";
        const Package package = load(sample);
        ScriptedSetupDialogs refusals;
        Installer installer(package, packagePath(), refusals, progress);
        EXPECT_FALSE(installer.prepare(installFolder(), "G", places)) << c.what;
        ASSERT_EQ(refusals.shown.size(), 1u) << c.what;
        EXPECT_EQ(refusals.shown[0].caption, "Fehler");
        EXPECT_NE(refusals.shown[0].text.find("Es wurde nichts installiert."), std::string::npos);
    }

    const Package package = load(SamplePackage());
    // Typed folders that are relative, empty or climb out with "..", and a typed group that climbs
    // out with backslashes, are refused the same way.
    for (const auto& [folder, group] :
         {std::pair{std::string("relativ/ordner"), std::string("G")}, std::pair{std::string(""), std::string("G")},
          std::pair{installFolder() + "../x", std::string("G")},
          std::pair{installFolder(), std::string("..\\..\\x")}}) {
        ScriptedSetupDialogs refusals;
        Installer installer(package, packagePath(), refusals, progress);
        EXPECT_FALSE(installer.prepare(folder, group, places)) << folder << " " << group;
        EXPECT_EQ(refusals.shown.size(), 1u);
    }
    // The six are Programme, home, home/.local, home/.local/share, its applications folder and
    // home/Desktop.
    EXPECT_EQ(leftovers().size(), 6u);  // the three places and their parents only
}

// An earlier complete install is changed, then a second run fails partway through copying; the old
// files, the uninstall data and the leftovers listing must all be restored.
TEST_F(InstallerTest, FailureInTheMiddleRollsEverythingBack)
{
    const Package package = load(SamplePackage());
    {
        Installer earlier(package, packagePath(), dialogs, progress);
        ASSERT_TRUE(earlier.prepare(installFolder(), "G", places));
        ASSERT_TRUE(earlier.copyFiles() && earlier.createShortcuts() && earlier.writeRecords());
    }
    // A file this run replaces must come back as it was.
    writeFile(installFolder() + "tesselino", bytesOf("old game"));
    const auto before = leftovers();
    const std::string data = readText(installFolder() + "mvuninstall.dat");

    // The disk fills up during the second file.
    FileTransaction::limitSpaceForTests(SamplePackage().contents[0].size() + 3);
    Installer installer(package, packagePath(), dialogs, progress);
    ASSERT_TRUE(installer.prepare(installFolder(), "G", places));
    EXPECT_FALSE(installer.copyFiles());
    // Lifted right after the copy and before the assertions, so a failed assertion cannot leave
    // the limit in place for later code.
    FileTransaction::limitSpaceForTests(std::nullopt);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Fehler");
    EXPECT_EQ(dialogs.shown[0].text, "Die Datei\n" + installFolder() +
                                         "Hilfe/hauptue.html\nkonnte nicht installiert werden:\n"
                                         "Auf dem Datenträger ist kein Platz mehr frei.\n\n"
                                         "Die Installation wurde abgebrochen; alles bisher Installierte wurde "
                                         "wieder entfernt.");
    EXPECT_EQ(leftovers(), before);
    EXPECT_EQ(readText(installFolder() + "tesselino"), "old game");
    EXPECT_EQ(readText(installFolder() + "mvuninstall.dat"), data);
}

TEST_F(InstallerTest, APackageShortOfAContentIsRefusedBeforeWriting)
{
    const Package package = load(SamplePackage());
    const auto before = leftovers();
    // The package loses its last bytes after it was read: file 3 is short.
    const auto bytes = readFile(packagePath());
    // The Package read earlier still expects the full sizes; with three bytes missing from the
    // end, the third file comes up short.
    writeFile(packagePath(), std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 3));

    Installer installer(package, packagePath(), dialogs, progress);
    ASSERT_TRUE(installer.prepare(installFolder(), "G", places));
    EXPECT_FALSE(installer.copyFiles());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Fehler");
    EXPECT_NE(dialogs.shown[0].text.find(installFolder() + "mvuninstall.exe"), std::string::npos);
    // No file was copied: the shortage is found before the copy window starts counting.
    EXPECT_TRUE(progress.countTexts.empty());
    EXPECT_EQ(leftovers(), before);
}

TEST_F(InstallerTest, AFolderInTheWayIsRefusedBeforeWriting)
{
    SamplePackage sample;
    const Package package = load(sample);
    // A folder where the third file should go: it cannot be replaced.
    std::filesystem::create_directories(installFolder() + "mvuninstall.exe");
    const auto before = leftovers();
    Installer installer(package, packagePath(), dialogs, progress);
    EXPECT_FALSE(installer.prepare(installFolder(), "G", places));
    EXPECT_EQ(leftovers(), before);
}

TEST_F(InstallerTest, CancelInTheCopyWindowAsksAndRollsBack)
{
    const Package package = load(SamplePackage());
    const auto before = leftovers();
    {
        // After the second copied file the progress reports a cancel; false answers no, so copying
        // goes on and copyFiles succeeds.
        progress.cancelAfter = 2;
        dialogs.answers = {false};
        Installer installer(package, packagePath(), dialogs, progress);
        ASSERT_TRUE(installer.prepare(installFolder(), "G", places));
        EXPECT_TRUE(installer.copyFiles());
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].caption, "Setup");
        EXPECT_EQ(dialogs.shown[0].text, "Wollen Sie die Installation von Tesselino wirklich abbrechen?");
    }
    // The first run's files are cleared so the second run starts from the baseline.
    std::filesystem::remove_all(places.programFilesFolder + "/Morvan-Software");
    RecordingProgress cancelling;
    cancelling.cancelAfter = 2;
    ScriptedSetupDialogs yes;
    yes.answers = {true};
    Installer installer(package, packagePath(), yes, cancelling);
    ASSERT_TRUE(installer.prepare(installFolder(), "G", places));
    // With yes the copy stops after two files, copyFiles fails and cancelled() reports the cancel,
    // and the two copied files are rolled back.
    EXPECT_FALSE(installer.copyFiles());
    EXPECT_TRUE(installer.cancelled());
    EXPECT_EQ(cancelling.copied, 2);
    EXPECT_EQ(leftovers(), before);
}

// The first run records its four new folders; the second finds all of them existing and records
// none.
TEST_F(InstallerTest, ExistingFoldersAreNotRecorded)
{
    const Package package = load(workedExample());
    for (int run = 0; run < 2; ++run) {
        Installer installer(package, packagePath(), dialogs, progress);
        ASSERT_TRUE(installer.prepare(installFolder(), package.defaultProgramGroup(), places));
        ASSERT_TRUE(installer.copyFiles());
        ASSERT_TRUE(installer.createShortcuts());
        EXPECT_EQ(installer.uninstallData().entries("ordner").size(), run == 0 ? 4u : 0u);
        ASSERT_TRUE(installer.writeRecords());
    }
}

TEST_F(InstallerTest, MissingDesktopFolderLeavesOutDesktopLinks)
{
    // With no desktop folder, the desktop link is reported as skipped and the folder is not
    // created.
    std::filesystem::remove(places.desktopFolder);
    const Package package = load(SamplePackage());
    Installer installer(package, packagePath(), dialogs, progress);
    ASSERT_TRUE(installer.prepare(installFolder(), "G", places));
    ASSERT_TRUE(installer.copyFiles());
    ASSERT_TRUE(installer.createShortcuts());
    EXPECT_EQ(progress.skipped, std::vector<std::string>{places.desktopFolder + "/Tesselino.desktop"});
    // Five entries: three files, the program's menu link and the uninstaller's menu link.
    EXPECT_EQ(installer.uninstallData().entries("dateien").size(), 5u);
}

TEST_F(InstallerTest, RegistryFailureRollsTheInstallationBack)
{
    // Whether the install folder existed before, to compare with after the rollback.
    const auto before = std::filesystem::exists(installFolder());
    // A hive that cannot be a folder fails even for root.
    writeFile(root / "registry/HKEY_LOCAL_MACHINE", bytesOf("not a folder"));
    SamplePackage sample;
    // The package's own registry text is recorded as well.
    sample.description.registryText = "Software\\Morvan-Software\\Puzzle";
    const Package package = load(sample);
    Installer installer(package, packagePath(), dialogs, progress);
    ASSERT_TRUE(installer.prepare(installFolder(), "G", places));
    ASSERT_TRUE(installer.copyFiles());
    ASSERT_TRUE(installer.createShortcuts());
    // writeRecords is the phase that touches the registry, so the failure comes there, after files
    // and links are in place.
    EXPECT_FALSE(installer.writeRecords());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Fehler");
    EXPECT_TRUE(
        dialogs.shown[0].text.starts_with("Setup konnte keine Daten in die Windows-Registrierdatenbank schreiben:\n"))
        << dialogs.shown[0].text;
    EXPECT_TRUE(dialogs.shown[0].text.ends_with("alles bisher Installierte wurde wieder entfernt."));
    EXPECT_EQ(dialogs.shown[0].icon, SetupIcon::Error);
    // The rollback removes the copied files and the created links, the desktop link included.
    EXPECT_EQ(std::filesystem::exists(installFolder()), before);
    EXPECT_FALSE(std::filesystem::exists(places.desktopFolder + "/Tesselino.desktop"));
    // The key comes before the package's own text.
    EXPECT_EQ(installer.uninstallData().entries("registry"),
              (std::vector<std::string>{
                  "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tesselino",
                  "Software\\Morvan-Software\\Puzzle"}));
}
