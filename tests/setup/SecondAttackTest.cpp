// Packages, folders and records crafted the way the second attack did, one
// row each. After every row nothing outside the install folders has changed
// (a snapshot of the decoy home and registry), and an installation's records
// match what is on disk until the uninstaller has removed all of it.
#include "platform/Registry.h"
#include "setup/core/InstallPlan.h"
#include "setup/core/UninstallEntry.h"
#include "tests/setup/DecoyHomeTest.h"

#include "platform/SystemErrorPhrase.h"

#include <cerrno>
#include <cstring>
#include <set>
#include <sys/mount.h>
#include <unistd.h>

using namespace tesselino;
using namespace tesselino::setup;
using namespace tesselino::setup::testing;

namespace {

namespace fs = std::filesystem;

// Fixture on top of DecoyHomeTest, which supplies root, places, snapshot, install, uninstall and
// defaultFolder. SetUp adds a user's desktop note and a foreign menu entry, so rows can check that
// neither is touched or recorded.
class SecondAttackTest : public DecoyHomeTest {
public:
    void SetUp() override
    {
        DecoyHomeTest::SetUp();
        writeFile(root / "home/Desktop/notiz.txt", bytesOf("the user's note"));
        writeFile(root / "home/.local/share/applications/firefox.desktop", bytesOf("[Desktop Entry]\nName=Firefox\n"));
    }

    // Everything new on disk is recorded, and everything recorded is there.
    void expectRecordsMatchDisk(const Snapshot& before, const std::string& folder)
    {
        // The record file lies directly in folder, so folder must end with a separator.
        const std::string data = folder + "mvuninstall.dat";
        ASSERT_TRUE(fs::is_regular_file(data)) << data;
        // Files come from the dateien section and made folders from ordner; each folder record
        // loses its last character before it is compared with disk paths.
        const UninstallData records = UninstallData::fromFileBytes(readText(data));
        std::set<std::string> recorded;
        for (const std::string& file : records.entries("dateien"))
            recorded.insert(file);
        for (const std::string& made : records.entries("ordner"))
            recorded.insert(made.substr(0, made.size() - 1));
        for (const std::string& path : recorded)
            EXPECT_TRUE(fs::exists(fs::symlink_status(path))) << "recorded, not on disk: " << path;
        for (const auto& [path, sum] : snapshot()) {
            // Paths that existed before, the record file itself and everything under the registry
            // folder are exempt; every other new path must be recorded.
            if (before.count(path) || path == data || path.starts_with((root / "registry").string()))
                continue;
            EXPECT_TRUE(recorded.count(path)) << "on disk, not recorded: " << path;
        }
        // The uninstall key must exist, and its UninstallString must name the uninstaller in this
        // folder.
        auto key = RegistryKey::open(RegistryHive::LocalMachine, UninstallKeyPath("Tesselino"));
        ASSERT_TRUE(key);
        auto named = key->readValue("UninstallString");
        ASSERT_TRUE(named && named->has_value());
        EXPECT_TRUE(NamesUninstallerIn(**named, folder)) << **named;
    }

    // Set by a row that wants the disk to fill just before the uninstall data.
    std::uint64_t spaceForAllButTheRecords = 0;
};

enum class Outcome { Refused, Installs };

// One scenario. change edits the sample, before prepares the disk, and folder and group are what
// the user would type. For a refusal, message is a fragment of the single dialog shown.
struct Row {
    const char* what;
    std::function<void(SamplePackage&)> change;
    Outcome outcome;
    std::string folder = "";  // typed, when not the default; "~" stands for the home
    std::string group = "Morvan-Software";
    std::function<void(SecondAttackTest&)> before = nullptr;
    std::string message = "";      // a part of the refusal
    std::string installedTo = "";  // where it lands, when not the default
};

const std::string kC1 = "\xC2\x81";  // the byte 0x81 of a package, converted

}  // namespace

TEST_F(SecondAttackTest, EachRowIsRefusedUntouchedOrInstallsAndUninstallsClean)
{
    const std::string home = (root / "home").string();
    // Rows that install check that doubled separators, . parts and leading backslashes still land
    // in the expected folder. Rows that refuse cover control characters in each text, names unfit
    // for a folder, planted or foreign record files, a disk too full for the records, and links or
    // files that would replace existing ones.
    const Row rows[] = {
        {"doubled separator in the package folder",
         [](SamplePackage& s) { s.description.installFolder = "Morvan-Software\\\\Doppel"; }, Outcome::Installs, "",
         "Morvan-Software", nullptr, "", "~/.local/opt/Morvan-Software/Doppel/"},
        {"package folder starting with a separator",
         [](SamplePackage& s) { s.description.installFolder = "\\Morvan-Software\\Tesselino"; }, Outcome::Installs},
        {"a . part in a subfolder", [](SamplePackage& s) { s.description.entries[1].subfolder = "Hilfe\\.\\Bilder"; },
         Outcome::Installs},
        {"doubled separators in the start-menu name",
         [](SamplePackage& s) { s.description.entries[0].startMenuLinkName = "Spiele\\\\Tesselino"; },
         Outcome::Installs},
        {"a typed folder with // and /./", [](SamplePackage&) {}, Outcome::Installs, "~/Spiel//./X//",
         "Morvan-Software", nullptr, "", "~/Spiel/X/"},
        {"a typed group with //", [](SamplePackage&) {}, Outcome::Installs, "", "A//B"},
        {"a planted data file", [](SamplePackage&) {}, Outcome::Refused, "", "Morvan-Software",
         [](SecondAttackTest& t) {
             // Plants a record file claiming a user's file and the uninstall key before any
             // install; the installer must not adopt it.
             fs::create_directories(t.defaultFolder());
             writeFile(t.defaultFolder() + "mvuninstall.dat",
                       bytesOf("// Informationen zur Deinstallation\r\n\r\n[dateien]\r\n" +
                               (t.root / "home/Desktop/notiz.txt").string() +
                               "\r\n[registry]\r\nHKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion"
                               "\\Uninstall\\Tesselino\r\n"));
         },
         "liegen Deinstallationsdaten, die nicht zu einer früheren Installation von Tesselino gehören"},
        {"another product's folder", [](SamplePackage&) {}, Outcome::Refused, "", "Morvan-Software",
         [](SecondAttackTest& t) {
             SamplePackage other;
             other.description.programName = "Anderes";
             ScriptedSetupDialogs quiet;
             // Installing another product into the same folder leaves that product's records there
             // first.
             ASSERT_TRUE(t.install(other, t.defaultFolder(), "Anderes", quiet));
         },
         "liegen Deinstallationsdaten, die nicht zu einer früheren Installation von Tesselino gehören"},
        {"a full disk while saving the records", [](SamplePackage&) {}, Outcome::Refused, "", "Morvan-Software",
         [](SecondAttackTest& t) {
             // Measured on a whole run: the uninstall data is the last thing written.
             ScriptedSetupDialogs quiet;
             const std::uint64_t plenty = std::uint64_t{1} << 40;
             FileTransaction::limitSpaceForTests(plenty);
             ASSERT_TRUE(t.install(SamplePackage(), t.defaultFolder(), "Morvan-Software", quiet));
             // The space used by a full run is plenty minus what is left, and one byte less than
             // that lets every file through but leaves the records one byte short.
             t.spaceForAllButTheRecords = plenty - *FileTransaction::spaceLeftForTests() - 1;
             FileTransaction::limitSpaceForTests(std::nullopt);
             // The measuring install is removed again so the row itself starts from a clean home.
             ASSERT_TRUE(t.uninstall(t.defaultFolder()).complete);
         },
         "Die Deinstallationsdaten\n"},
        {"product name A\\B", [](SamplePackage& s) { s.description.programName = "A\\B"; }, Outcome::Refused, "",
         "Morvan-Software", nullptr,
         "Der Programmname \"A\\B\" kann kein Name eines Ordners oder Registrierungs-Schlüssels sein"},
        {"product name A/B", [](SamplePackage& s) { s.description.programName = "A/B"; }, Outcome::Refused, "",
         "Morvan-Software", nullptr, "Der Programmname \"A/B\" kann kein Name"},
        {"product name ..", [](SamplePackage& s) { s.description.programName = ".."; }, Outcome::Refused, "",
         "Morvan-Software", nullptr, "Der Programmname \"..\" kann kein Name"},
        {"C1 in the product name", [](SamplePackage& s) { s.description.programName = "T" + kC1; }, Outcome::Refused,
         "", "Morvan-Software", nullptr, "Der Programmname \"T\\x81\" enthält ein Steuerzeichen"},
        {"C1 in the version", [](SamplePackage& s) { s.description.programVersion = "1" + kC1; }, Outcome::Refused, "",
         "Morvan-Software", nullptr, "Die Versionsangabe"},
        {"C1 in the subtitle", [](SamplePackage& s) { s.description.subtitle = "Das" + kC1; }, Outcome::Refused, "",
         "Morvan-Software", nullptr, "Der Untertitel"},
        {"ESC in the subtitle", [](SamplePackage& s) { s.description.subtitle = "\x1b[2J"; }, Outcome::Refused, "",
         "Morvan-Software", nullptr, "Der Untertitel"},
        {"line break in the home page", [](SamplePackage& s) { s.description.homepage = "www\nx"; }, Outcome::Refused,
         "", "Morvan-Software", nullptr, "Die Homepage-Adresse"},
        {"C1 in the home page", [](SamplePackage& s) { s.description.homepage = "www" + kC1; }, Outcome::Refused, "",
         "Morvan-Software", nullptr, "Die Homepage-Adresse"},
        {"C1 in the package folder", [](SamplePackage& s) { s.description.installFolder = "M" + kC1; },
         Outcome::Refused, "", "Morvan-Software", nullptr, "Der Installations-Ordner des Pakets"},
        {"C1 in the program group", [](SamplePackage& s) { s.description.programGroup = "M" + kC1; }, Outcome::Refused,
         "", "Morvan-Software", nullptr, "Die Programmgruppe des Pakets"},
        {"C1 in the registry text", [](SamplePackage& s) { s.description.registryText = "R" + kC1; }, Outcome::Refused,
         "", "Morvan-Software", nullptr, "Der Registrierungs-Text des Pakets"},
        {"C1 in a file name", [](SamplePackage& s) { s.description.entries[0].fileName = "t" + kC1; }, Outcome::Refused,
         "", "Morvan-Software", nullptr, "Datei 1: Der Dateiname"},
        {"C1 in a subfolder", [](SamplePackage& s) { s.description.entries[1].subfolder = "H" + kC1; },
         Outcome::Refused, "", "Morvan-Software", nullptr, "Datei 2: Der Unterordner"},
        {"C1 in a start-menu name", [](SamplePackage& s) { s.description.entries[0].startMenuLinkName = "T" + kC1; },
         Outcome::Refused, "", "Morvan-Software", nullptr, "Datei 1: Der Startmenü-Name"},
        {"C1 in a desktop name", [](SamplePackage& s) { s.description.entries[0].desktopLinkName = "T" + kC1; },
         Outcome::Refused, "", "Morvan-Software", nullptr, "Datei 1: Der Desktop-Name"},
        {"C1 in the typed folder", [](SamplePackage&) {}, Outcome::Refused, "~/T" + kC1},
        {"a file of several pieces", [](SamplePackage& s) { s.contents[1].assign((3 << 20) + 5, 'x'); },
         Outcome::Installs},
        {"a link over a foreign menu entry",
         [](SamplePackage& s) {
             // With no group, the start-menu link would land beside the foreign menu entry that
             // SetUp wrote and take its name.
             s.description.programGroup = "";
             s.description.entries[0].startMenuLinkName = "firefox";
         },
         Outcome::Refused, "", "", nullptr, "firefox.desktop\ngibt es schon"},
        {"a link over the user's desktop file",
         [](SamplePackage& s) { s.description.entries[0].desktopLinkName = "notiz.txt"; }, Outcome::Refused, "",
         "Morvan-Software",
         [](SecondAttackTest& t) { writeFile(t.root / "home/Desktop/notiz.txt.desktop", bytesOf("mine")); },
         "notiz.txt.desktop\ngibt es schon"},
        {"a file over the user's file in the chosen folder", [](SamplePackage&) {}, Outcome::Refused, "~/Desktop",
         "Morvan-Software", [](SecondAttackTest& t) { writeFile(t.root / "home/Desktop/tesselino", bytesOf("mine")); },
         "Desktop/tesselino\ngibt es schon"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SamplePackage sample;
        row.change(sample);
        if (row.before)
            row.before(*this);
        const Snapshot before = snapshot();
        // Expands a leading ~ to the decoy home; for example "~/Spiel//./X//" becomes home +
        // "/Spiel//./X//".
        auto homeBased = [&](const std::string& text) { return text.starts_with("~") ? home + text.substr(1) : text; };
        // Without a typed folder, the row uses the package's default folder.
        const std::string typed =
            row.folder.empty() ? DefaultInstallFolder(sample.description, places) : homeBased(row.folder);
        ScriptedSetupDialogs dialogs;
        // The space limit holds only for this one install and is cleared right after, so the
        // uninstall and later rows run without it.
        if (spaceForAllButTheRecords > 0)
            FileTransaction::limitSpaceForTests(spaceForAllButTheRecords);
        const bool installed = install(sample, typed, row.group, dialogs);
        FileTransaction::limitSpaceForTests(std::nullopt);
        spaceForAllButTheRecords = 0;
        EXPECT_EQ(installed, row.outcome == Outcome::Installs);
        if (row.outcome == Outcome::Refused) {
            // A refusal shows exactly one message and leaves the snapshot unchanged.
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_NE(dialogs.shown[0].text.find(row.message), std::string::npos) << dialogs.shown[0].text;
            EXPECT_EQ(snapshot(), before);
        } else {
            // The streamed shown[0] is evaluated only when the expectation fails, so it is never
            // read from an empty list.
            EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].text;
            const std::string folder = row.installedTo.empty() ? defaultFolder() : homeBased(row.installedTo);
            expectRecordsMatchDisk(before, folder);
            const UninstallResult result = uninstall(folder);
            EXPECT_TRUE(result.complete);
            EXPECT_TRUE(result.skipped.empty());
            EXPECT_TRUE(result.failures.empty());
            // After a full uninstall, the decoy home and the registry match the snapshot taken
            // before the install.
            EXPECT_EQ(snapshot(), before);
        }
        // The next row starts from a clean home.
        for (const char* made : {"home/.local/opt/Morvan-Software", "home/.local/share/applications/Morvan-Software",
                                 "home/.local/share/applications/Anderes", "home/Spiel"})
            fs::remove_all(root / made);
        fs::remove(root / "home/Desktop/notiz.txt.desktop");
        fs::remove(root / "home/Desktop/tesselino");
        fs::remove(root / "home/Desktop/Tesselino.desktop");
        fs::remove_all(root / "registry/HKEY_LOCAL_MACHINE/Software");
    }
}

namespace {

// A small tmpfs over a folder for as long as it lives, when this process may
// mount one (root with the right to mount; many containers lack it).
class SmallDisk {
public:
    // Mounts a tmpfs of the given size in bytes, without setuid or device files; on failure errno
    // is kept for the skip message.
    SmallDisk(const std::string& folder, std::size_t bytes) : folder_(folder)
    {
        const std::string options = "size=" + std::to_string(bytes);
        mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
        error_ = mounted_ ? 0 : errno;
    }
    ~SmallDisk()
    {
        // Unmounts only what this object mounted, and a failed unmount is reported as a test
        // failure instead of being thrown from the destructor.
        if (mounted_ && ::umount(folder_.c_str()) != 0)
            ADD_FAILURE() << "cannot unmount " << folder_;
    }
    // Copying is deleted so one mount can never be unmounted twice.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    int error() const { return error_; }

private:
    std::string folder_;
    bool mounted_ = false;
    int error_ = 0;
};

}  // namespace

TEST_F(SecondAttackTest, ARealFullDiskWhileSavingTheRecordsUndoesEverything)
{
    // Each of the sample's three files takes one page of the tmpfs; the
    // uninstall data finds no room.
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    SmallDisk disk(places.programFilesFolder, 3 * page);
    // Without the right to mount, the test is skipped instead of failing.
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here (" << std::strerror(disk.error())
                     << "); the row with the simulated full disk stands in";
    const Snapshot before = snapshot();
    ScriptedSetupDialogs dialogs;
    EXPECT_FALSE(install(SamplePackage(), defaultFolder(), "Morvan-Software", dialogs));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The message names the record path and the system's phrase for ENOSPC, and says that
    // everything installed was removed.
    EXPECT_EQ(dialogs.shown[0].text, "Die Deinstallationsdaten\n" + defaultFolder() +
                                         "mvuninstall.dat\nkonnten nicht gespeichert werden:\n" +
                                         SystemErrorPhrase(ENOSPC) +
                                         ".\n\nDie Installation wurde abgebrochen; alles bisher Installierte wurde "
                                         "wieder entfernt.");
    EXPECT_EQ(snapshot(), before);
    // The rolled-back install leaves no uninstall key behind.
    EXPECT_FALSE(RegistryKey::open(RegistryHive::LocalMachine, UninstallKeyPath("Tesselino")));
}

TEST_F(SecondAttackTest, APartialUninstallKeepsItsRecordsAndASecondRunFinishes)
{
    const Snapshot before = snapshot();
    ScriptedSetupDialogs dialogs;
    ASSERT_TRUE(install(SamplePackage(), defaultFolder(), "Morvan-Software", dialogs));
    // Something holds the help page's place: it cannot be removed this time.
    const std::string help = defaultFolder() + "Hilfe/hauptue.html";
    // Replacing the file with a non-empty folder of the same name makes its removal fail.
    fs::remove(help);
    fs::create_directories(help + "/busy");

    const UninstallResult first = uninstall(defaultFolder());
    EXPECT_FALSE(first.complete);
    ASSERT_EQ(first.failures.size(), 1u);
    EXPECT_EQ(first.failures[0], help + ": An dieser Stelle liegt ein Ordner");
    // The records stay, and hold only what is left.
    EXPECT_TRUE(fs::exists(defaultFolder() + "mvuninstall.exe"));
    EXPECT_TRUE(RegistryKey::open(RegistryHive::LocalMachine, UninstallKeyPath("Tesselino")));
    const UninstallData left = UninstallData::fromFileBytes(readText(defaultFolder() + "mvuninstall.dat"));
    // Only the uninstaller and the blocked page stay recorded; the removed program file drops out
    // of the list.
    EXPECT_EQ(left.entries("dateien"), (std::vector<std::string>{defaultFolder() + "mvuninstall.exe", help}));
    EXPECT_FALSE(fs::exists(defaultFolder() + "tesselino"));

    // Once the blocker is cleared, a second run removes the rest, the records included.
    fs::remove_all(help);
    const UninstallResult second = uninstall(defaultFolder());
    EXPECT_TRUE(second.complete);
    EXPECT_TRUE(second.failures.empty());
    EXPECT_EQ(snapshot(), before);
}
