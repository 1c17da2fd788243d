// Runs the built programs: setup --silent into a temporary home, system data
// folder and registry, then the installed uninstaller. Run as root, setup
// puts its menu entries into the system data folder, else into the home.
#include "platform/Registry.h"
#include "tests/setup/TestPackages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tesselino;
using namespace tesselino::setup;
using namespace tesselino::setup::testing;

namespace {

// Directory of the freshly built setup, mvuninstall and mvpack programs.
const std::string kBinDir = TESSELINO_BIN_DIR;

// Holds the outcome of one child run: its exit code, or -1 if it did not exit normally, plus
// everything it wrote to stdout and stderr.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Each test gets a private home, system data folder, registry and setup folder, all inside one
// temporary root.
class SilentSetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = root.path() / "home";
        setupFolder = root.path() / "setup";
        // The home starts with only .config and Schreibtisch. Any folder setup makes under it
        // shows up in homeContents.
        std::filesystem::create_directories(home / ".config");
        std::filesystem::create_directories(home / "Schreibtisch");
        std::filesystem::create_directories(setupFolder);
        std::filesystem::create_directories(root.path() / "registry");
        std::filesystem::create_directories(systemData);
        // Names Schreibtisch as the desktop, so the desktop link is expected there rather than in
        // a folder called Desktop. $HOME stays literal for the reading program to expand.
        writeFile(home / ".config/user-dirs.dirs", bytesOf("XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"));
        // Packages are written next to this copy, and the printed "Paket:" path shows they are
        // read from there.
        std::filesystem::copy_file(kBinDir + "/setup", setupFolder / "setup");
        // Set in this process too, so RegistryKey::open in the tests reads the same registry the
        // children write.
        setenv("MORVAN_REGISTRY_ROOT", (root.path() / "registry").c_str(), 1);
    }
    void TearDown() override { unsetenv("MORVAN_REGISTRY_ROOT"); }

    // The game's package in small, with the real uninstaller.
    SamplePackage package() const
    {
        SamplePackage sample;
        // The third file is installed as mvuninstall.exe. Putting the real binary there lets the
        // installed uninstaller actually run.
        sample.contents[2] = readFile(kBinDir + "/mvuninstall");
        return sample;
    }

    ProgramRun run(const std::string& command) const
    {
        const std::string out = (root.path() / "out.txt").string();
        const std::string err = (root.path() / "err.txt").string();
        // Unsetting the XDG variables makes the programs derive folders from HOME. Removing
        // DISPLAY and WAYLAND_DISPLAY, and reading stdin from /dev/null, means there is neither a
        // window system nor a console to answer.
        const std::string line =
            "env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u DISPLAY -u WAYLAND_DISPLAY HOME=" + home.string() +
            " XDG_DATA_DIRS=" + systemData.string() + " MORVAN_REGISTRY_ROOT=" + (root.path() / "registry").string() +
            " " + command + " >" + out + " 2>" + err + " </dev/null";
        ProgramRun result;
        const int status = std::system(line.c_str());
        // A run that ends by signal gets -1, which no expected status uses.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = readText(out);
        result.err = readText(err);
        return result;
    }

    // Runs the copy in setupFolder, beside the packages the test writes.
    ProgramRun setup(const std::string& options) const { return run((setupFolder / "setup").string() + " " + options); }

    // Every path below home, sorted.
    std::vector<std::string> homeContents() const
    {
        std::vector<std::string> found;
        for (const auto& item : std::filesystem::recursive_directory_iterator(home))
            found.push_back(item.path().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    // The start menu setup uses, and the folders it makes on the way there.
    std::string apps() const
    {
        // Root installs for everyone into the system data folder; anyone else installs into
        // ~/.local/share/applications.
        return forEveryone ? (systemData / "applications").string() : (home / ".local/share/applications").string();
    }
    // Root records the uninstall entry for everyone, anyone else in their own hive.
    RegistryHive hive() const { return forEveryone ? RegistryHive::LocalMachine : RegistryHive::CurrentUser; }
    std::string hiveName() const { return forEveryone ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER"; }
    // Lists the new folders from the start menu folder up to the first one that already existed,
    // innermost first. For a user, .local and .local/share are absent from the fresh home, giving
    // three entries. For root, systemData already exists from SetUp, giving one.
    std::vector<std::string> foldersOnTheWayToApps() const
    {
        if (forEveryone)
            return {apps() + "/"};
        return {apps() + "/", (home / ".local/share/").string(), (home / ".local/").string()};
    }

    TempFolder root;
    std::filesystem::path home;
    std::filesystem::path setupFolder;
    // Initialized from root, so root must stay declared above this member.
    std::filesystem::path systemData = root.path() / "usr-local-share";
    // Read once when the fixture is built, and used to choose the menu folder, the hive and the
    // expected folder list.
    bool forEveryone = geteuid() == 0;
};

// Returns only the permission bits. If stat fails, info stays zeroed and the result is 0.
mode_t modeOf(const std::filesystem::path& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

}  // namespace

TEST_F(SilentSetupTest, InstallsEverythingAndTheUninstallerRemovesIt)
{
    package().writeTo(setupFolder / "Tesselino.mvs");
    // Taken before installing, so the final comparison proves the uninstaller removed exactly what
    // setup added.
    const auto before = homeContents();
    const std::string folder = (home / "Programme/Tesselino").string();

    const ProgramRun installed = setup("--silent --dir " + folder);
    ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    EXPECT_EQ(installed.err, "");

    const std::string apps = this->apps();
    const std::string desktop = (home / "Schreibtisch").string();
    // The expected order is: package line, folder and group, each file copy, the three links, the
    // uninstall data, then the registry key.
    EXPECT_EQ(installed.out, "Paket: Tesselino 1.02 (" + (setupFolder / "Tesselino.mvs").string() +
                                 ")\n"
                                 "Installations-Ordner: " +
                                 folder +
                                 "\n"
                                 "Programmgruppe: Morvan-Software\n"
                                 "Kopiere Datei 1 von 3: " +
                                 folder +
                                 "/tesselino\n"
                                 "Kopiere Datei 2 von 3: " +
                                 folder +
                                 "/Hilfe/hauptue.html\n"
                                 "Kopiere Datei 3 von 3: " +
                                 folder +
                                 "/mvuninstall.exe\n"
                                 "Verknüpfung: " +
                                 apps +
                                 "/Morvan-Software/Tesselino/Tesselino.desktop\n"
                                 "Verknüpfung: " +
                                 desktop +
                                 "/Tesselino.desktop\n"
                                 "Verknüpfung: " +
                                 apps +
                                 "/Morvan-Software/Tesselino/Tesselino entfernen.desktop\n"
                                 "Deinstallationsdaten: " +
                                 folder +
                                 "/mvuninstall.dat\n"
                                 "Registrierung: " +
                                 hiveName() +
                                 "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tesselino\n"
                                 "Fertig: Tesselino 1.02 ist installiert.\n");

    // Files, with the executable bit where the content is a program.
    EXPECT_EQ(readText(folder + "/tesselino"), "#!/bin/sh\necho game\n");
    EXPECT_EQ(readText(folder + "/Hilfe/hauptue.html"), "<html>Hilfe</html>");
    EXPECT_EQ(readFile(folder + "/mvuninstall.exe"), readFile(kBinDir + "/mvuninstall"));
    // 0100 is the owner-execute bit. Both program files must get it.
    EXPECT_EQ(modeOf(folder + "/tesselino") & 0100, 0100u);
    EXPECT_EQ(modeOf(folder + "/mvuninstall.exe") & 0100, 0100u);
    // 0111 covers all three execute bits, so the help page must have none of them.
    EXPECT_EQ(modeOf(folder + "/Hilfe/hauptue.html") & 0111, 0u);

    // Desktop entries.
    const std::string entry = "[Desktop Entry]\n"
                              "Type=Application\n"
                              "Name=Tesselino\n"
                              "Comment=Link by Morvan\n"
                              "Exec=\"" +
                              folder +
                              "/tesselino\"\n"
                              "Path=" +
                              folder + "\n";
    EXPECT_EQ(readText(apps + "/Morvan-Software/Tesselino/Tesselino.desktop"), entry);
    EXPECT_EQ(readText(desktop + "/Tesselino.desktop"), entry);
    // The desktop link must be executable too.
    EXPECT_EQ(modeOf(desktop + "/Tesselino.desktop") & 0100, 0100u);
    // The menu's way to uninstall, with its questions in windows.
    EXPECT_EQ(readText(apps + "/Morvan-Software/Tesselino/Tesselino entfernen.desktop"),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Tesselino entfernen\n"
              "Comment=Link by Morvan\n"
              "Exec=\"" +
                  folder +
                  "/mvuninstall.exe\" \"--windows\"\n"
                  "Path=" +
                  folder + "\n");

    // Registry.
    const std::string keyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tesselino";
    // The key is opened under the hive chosen by whether the test runs as root.
    auto key = RegistryKey::open(hive(), keyPath);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->readValue("DisplayName").value(), "Tesselino 1.02");
    EXPECT_EQ(key->readValue("UninstallString").value(), folder + "/mvuninstall.exe");

    // Uninstall data: every folder this run made, innermost first.
    std::vector<std::string> lines = {
        "// Informationen zur Deinstallation",
        "// Automatisch erzeugt von Morvan-Setup 1.1",
        "",
        "[ordner]",
        apps + "/Morvan-Software/Tesselino/",
        apps + "/Morvan-Software/",
    };
    // Inserts the start menu parents that setup had to create, after the two Morvan-Software
    // folders and before the program folders.
    for (const std::string& made : foldersOnTheWayToApps())
        lines.push_back(made);
    // Files follow the folders, listed in reverse order of creation: the last link first and the
    // first copied file last.
    lines.insert(lines.end(), {
                                  folder + "/Hilfe/",
                                  folder + "/",
                                  (home / "Programme").string() + "/",
                                  "[dateien]",
                                  apps + "/Morvan-Software/Tesselino/Tesselino entfernen.desktop",
                                  desktop + "/Tesselino.desktop",
                                  apps + "/Morvan-Software/Tesselino/Tesselino.desktop",
                                  folder + "/mvuninstall.exe",
                                  folder + "/Hilfe/hauptue.html",
                                  folder + "/tesselino",
                                  "[paketname]",
                                  "Tesselino 1.02",
                                  "[programmordner]",
                                  folder,
                                  "[registry]",
                                  hiveName() + "\\" + keyPath,
                              });
    std::string data;
    for (const std::string& line : lines)
        data += line + "\r\n";
    EXPECT_EQ(readText(folder + "/mvuninstall.dat"), data);

    // The installed uninstaller leaves nothing behind.
    const ProgramRun removed = run(folder + "/mvuninstall.exe --yes");
    ASSERT_EQ(removed.status, 0) << removed.out << removed.err;
    EXPECT_NE(removed.out.find("Tesselino 1.02 wurde entfernt."), std::string::npos) << removed.out;
    // The home must match the snapshot exactly, so .local, Programme and the desktop link are all
    // gone.
    EXPECT_EQ(homeContents(), before);
    // The start menu folder itself is removed, including the system one when running as root.
    EXPECT_FALSE(std::filesystem::exists(apps));
    // The uninstall key must be gone from the hive.
    EXPECT_FALSE(RegistryKey::open(hive(), keyPath));
}

TEST_F(SilentSetupTest, UninstallerKeepsFoldersWithForeignFiles)
{
    package().writeTo(setupFolder / "Tesselino.mvs");
    const std::string folder = (home / "Programme/Tesselino").string();
    ASSERT_EQ(setup("--silent --dir " + folder).status, 0);
    // A file setup did not install, placed inside a folder that setup made.
    writeFile(folder + "/Hilfe/notiz.txt", bytesOf("meins"));

    const ProgramRun removed = run(folder + "/mvuninstall.exe --yes");
    EXPECT_EQ(removed.status, 0) << removed.err;
    // The non-empty folder is reported and kept, while the package's own files are still removed.
    EXPECT_NE(removed.out.find("Nicht leer, bleibt: " + folder + "/Hilfe/"), std::string::npos) << removed.out;
    EXPECT_EQ(readText(folder + "/Hilfe/notiz.txt"), "meins");
    EXPECT_FALSE(std::filesystem::exists(folder + "/tesselino"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/mvuninstall.dat"));

    // Without a console it does not act unasked.
    writeFile(folder + "/mvuninstall.dat",
              bytesOf("// Informationen zur Deinstallation\r\n// Automatisch erzeugt von Morvan-Setup 1.1\r\n\r\n"));
    // The previous run removed the uninstaller, so a fresh copy is put back.
    std::filesystem::copy_file(kBinDir + "/mvuninstall", folder + "/mvuninstall.exe");
    // With stdin from /dev/null and no --yes, the uninstaller exits with 2 and leaves its data in
    // place.
    EXPECT_EQ(run(folder + "/mvuninstall.exe").status, 2);
    EXPECT_TRUE(std::filesystem::exists(folder + "/mvuninstall.dat"));
}

TEST_F(SilentSetupTest, ExitStatusTellsWhatHappened)
{
    const std::string folder = (home / "P").string();
    // The setup folder has no .mvs file yet.
    EXPECT_EQ(setup("--silent").status, 2);  // no package
    EXPECT_EQ(setup("--bogus").status, 2);
    EXPECT_EQ(setup("--silent --dir").status, 2);
    EXPECT_EQ(setup("--dir x").status, 2);  // options without --silent

    package().writeTo(setupFolder / "a.mvs");
    SamplePackage other = package();
    other.description.programName = "Anderes";
    other.writeTo(setupFolder / "b.mvs");
    // Two packages and no --package make the choice ambiguous. The refusal lists both file names,
    // indented and sorted.
    const ProgramRun ambiguous = setup("--silent --dir " + folder);
    EXPECT_EQ(ambiguous.status, 2);
    EXPECT_NE(ambiguous.err.find("  a.mvs\n  b.mvs\n"), std::string::npos) << ambiguous.err;
    // Naming a package that does not exist is a usage error.
    EXPECT_EQ(setup("--silent --package c.mvs --dir " + folder).status, 2);

    // --group replaces the default program group, so the links go under Spiele.
    const ProgramRun picked = setup("--silent --package b.mvs --group Spiele --dir " + folder);
    EXPECT_EQ(picked.status, 0) << picked.err;
    EXPECT_NE(picked.out.find("Paket: Anderes 1.02"), std::string::npos);
    // The link path still says Tesselino although the program name is Anderes.
    EXPECT_TRUE(std::filesystem::exists(apps() + "/Spiele/Tesselino/Tesselino.desktop"));

    // A damaged package ends with the reading error and installs nothing.
    auto bytes = readFile(setupFolder / "a.mvs");
    // Cutting the package to 300 bytes makes reading it fail.
    bytes.resize(300);
    writeFile(setupFolder / "a.mvs", bytes);
    const ProgramRun damaged = setup("--silent --package a.mvs --dir " + (home / "Q").string());
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.err.find("Fehler beim Lesen der Installationsdatei"), std::string::npos) << damaged.err;
    // A read failure stops setup before the install folder is created.
    EXPECT_FALSE(std::filesystem::exists(home / "Q"));

    // A line break in a name is refused as soon as the package is read.
    SamplePackage hostile = package();
    // The second file's subfolder contains a line break. The error shows it escaped as \x0A.
    hostile.description.entries[1].subfolder = "Hilfe\n" + (home / ".config/user-dirs.dirs").string();
    hostile.writeTo(setupFolder / "a.mvs");
    const ProgramRun refused = setup("--silent --package a.mvs --dir " + (home / "Q").string());
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("Datei 2: Der Unterordner \"Hilfe\\x0A"), std::string::npos) << refused.err;
    // The refusal comes before the "Paket:" line, so stdout stays empty.
    EXPECT_EQ(refused.out, "");
    EXPECT_FALSE(std::filesystem::exists(home / "Q"));
}

TEST_F(SilentSetupTest, RegistryFailureUndoesTheInstallation)
{
    package().writeTo(setupFolder / "Tesselino.mvs");
    // Both hive names exist as plain files, so writing the key fails whether the run is as root or
    // not.
    writeFile(root.path() / "registry/HKEY_LOCAL_MACHINE", bytesOf("kein Ordner"));
    writeFile(root.path() / "registry/HKEY_CURRENT_USER", bytesOf("kein Ordner"));
    const std::string folder = (home / "P").string();
    const ProgramRun installed = setup("--silent --dir " + folder);
    EXPECT_EQ(installed.status, 1);
    EXPECT_EQ(installed.err, "Fehler: Setup konnte keine Daten in die Windows-Registrierdatenbank schreiben: "
                             "Ein Teil des Pfads ist kein Ordner, sondern eine Datei. "
                             "Die Installation wurde abgebrochen; alles bisher Installierte wurde wieder entfernt.\n");
    // The install is rolled back: no "Fertig" line appears and the folder is removed.
    EXPECT_EQ(installed.out.find("Fertig"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder));
}
