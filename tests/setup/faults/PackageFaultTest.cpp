// A package cut short at any byte, before or after it was read, and an
// install folder that cannot take the files: the message says what broke
// and no trace of the run is left.
#include "faults/FaultProcess.h"
#include "setup/core/Installer.h"
#include "setup/core/PackageLayout.h"
#include "setup/core/PackageReader.h"
#include "setup/core/SetupTexts.h"
#include "tests/setup/ScriptedSetupDialogs.h"
#include "tests/setup/TestPackages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

using namespace tesselino;
using namespace tesselino::setup;
using namespace tesselino::setup::testing;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// What the reader requires, in the order it reads: the file must be at
// least `needed` bytes long, else it answers `message`.
struct Requirement {
    // Offset one past the last byte the reader must have for this check to pass.
    std::size_t needed;
    std::string message;
};

// Walks the layout the way the reader does: after the fixed header each size field advances pos,
// and each block end becomes a requirement in reading order. Zero-sized blocks add none, since a
// file ending there is cut in the following block instead. Example: a header of H bytes and
// installFolderSize 20 give requirements at H and H + 20.
std::vector<Requirement> RequirementsOf(const Bytes& bytes)
{
    std::vector<Requirement> requirements;
    std::size_t pos = 0;
    auto block = [&](std::size_t size, const std::string& message) {
        pos += size;
        if (size > 0)
            requirements.push_back({pos, message});
    };
    PackageHeader header;
    // memcpy copies into a properly aligned struct, so no size field is read in place from the
    // byte buffer; the buffer must hold at least a whole header.
    std::memcpy(&header, bytes.data(), sizeof header);
    block(sizeof header, "package ends inside its header");
    block(header.installFolderSize, "package ends inside block \"installFolder\"");
    block(header.programGroupSize, "package ends inside block \"programGroup\"");
    block(header.registryTextSize, "package ends inside block \"registryText\"");
    // Entries follow the three blocks back to back, each a fixed entry followed by its four names.
    for (std::uint32_t n = 1; n <= header.fileCount; ++n) {
        PackageFileEntry entry;
        std::memcpy(&entry, bytes.data() + pos, sizeof entry);
        const std::string where = " (file entry " + std::to_string(n) + ")";
        block(sizeof entry, "package ends inside file entry " + std::to_string(n));
        block(entry.fileNameSize, "package ends inside block \"fileName\"" + where);
        block(entry.subfolderSize, "package ends inside block \"subfolder\"" + where);
        block(entry.desktopLinkNameSize, "package ends inside block \"desktopLinkName\"" + where);
        block(entry.startMenuLinkNameSize, "package ends inside block \"startMenuLinkName\"" + where);
        // Each entry's content is checked as soon as the entry is read.
        requirements.push_back({std::size_t{entry.dataOffset} + entry.dataSize,
                                "content of file entry " + std::to_string(n) + " lies beyond the end of the file"});
    }
    return requirements;
}

TEST(TruncatedPackage, EveryLengthIsRefusedNamingWhatIsCut)
{
    TempFolder folder;
    const Bytes bytes = SamplePackage().bytes();
    const std::vector<Requirement> requirements = RequirementsOf(bytes);
    std::set<std::string> seen;
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        // dataOffset + dataSize need not exceed pos, so the list is unsorted; the first unmet
        // requirement in reading order is the message the reader must give.
        const auto first = std::find_if(requirements.begin(), requirements.end(),
                                        [&](const Requirement& r) { return length < r.needed; });
        ASSERT_NE(first, requirements.end()) << "length " << length;
        writeFile(folder / "p.mvs", Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)));
        const auto package = ReadPackage(folder / "p.mvs");
        ASSERT_FALSE(package) << "length " << length;
        EXPECT_EQ(package.error().message, first->message) << "length " << length;
        seen.insert(package.error().message);
    }
    // Header, three blocks, the first entry and its two names, the contents.
    EXPECT_GE(seen.size(), 8u);
    writeFile(folder / "p.mvs", bytes);
    // The untruncated bytes must read, so every check the walk listed is met by the full file.
    EXPECT_TRUE(ReadPackage(folder / "p.mvs"));
}

// An install run against temporary places; a file of the product is there
// from an earlier installation.
class InstallFaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the owner may write below the root; others may read and enter it.
        fs::permissions(root.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        places.programFilesFolder = (root / "Programme").string();
        places.startMenuFolder = (root / "menu").string();
        places.desktopFolder = (root / "desktop").string();
        fs::create_directories(root / "registry");
        setenv("MORVAN_REGISTRY_ROOT", (root / "registry").c_str(), 1);
        sample.writeTo(packagePath());
        auto read = ReadPackage(packagePath());
        ASSERT_TRUE(read) << read.error().message;
        package = *read;
        ScriptedSetupDialogs dialogs;
        InstallProgress progress;
        Installer earlier(package, packagePath(), dialogs, progress);
        // An earlier installation into the same folder with group G, so later copies meet existing
        // files and an existing uninstall record.
        ASSERT_TRUE(earlier.prepare(installFolder(), "G", places) && earlier.copyFiles() && earlier.createShortcuts() &&
                    earlier.writeRecords());
        // New content marks the earlier file, so State shows whether a failed copy overwrote or
        // removed it.
        writeFile(installFolder() + "tesselino", bytesOf("old game"));
    }
    void TearDown() override { unsetenv("MORVAN_REGISTRY_ROOT"); }

    std::string packagePath() const { return (root / "p.mvs").string(); }
    std::string installFolder() const { return places.programFilesFolder + "/Morvan-Software/Tesselino/"; }

    // Everything below the root, except the package, with contents.
    std::string State() const
    {
        // Each path followed by its content, or by a slash for a folder, sorted so equal trees
        // give equal strings whatever order iteration takes.
        std::vector<std::string> found;
        for (const auto& item : fs::recursive_directory_iterator(root.path())) {
            const std::string path = item.path().string();
            if (path == packagePath())
                continue;
            found.push_back(path + (item.is_regular_file() ? "=" + readText(path) : "/"));
        }
        std::sort(found.begin(), found.end());
        std::string out;
        for (const auto& f : found)
            out += f + "\n";
        return out;
    }

    // Copies the files; the copy window's messages, joined.
    std::string Copy()
    {
        ScriptedSetupDialogs dialogs;
        RecordingProgress progress;
        Installer installer(package, packagePath(), dialogs, progress);
        // If prepare fails, no copy is tried and no dialog is reported.
        if (!installer.prepare(installFolder(), "G", places))
            return "not prepared";
        const bool copied = installer.copyFiles();
        std::string out = copied ? "copied" : "failed";
        // Each dialog is appended as |caption|text, in the order shown.
        for (const auto& shown : dialogs.shown)
            out += "|" + shown.caption + "|" + shown.text;
        return out;
    }

    TempFolder root;
    SetupPlaces places;
    SamplePackage sample;
    Package package;
};

TEST_F(InstallFaultTest, PackageShortenedAfterReadingRollsBackAtEveryLength)
{
    const Bytes bytes = readFile(packagePath());
    const std::string before = State();
    // Content starts at the smallest dataOffset; only lengths from there on let the package read
    // and then cut it short during copying.
    std::size_t firstContent = bytes.size();
    for (const auto& entry : package.entries)
        firstContent = std::min<std::size_t>(firstContent, entry.dataOffset);
    // plan.paths lines up with package.entries by index and gives the full path named in the
    // message.
    const auto plan = PlanInstallation(package, installFolder(), "G", places);
    ASSERT_TRUE(plan.refused.empty());
    for (std::size_t length = firstContent; length < bytes.size(); ++length) {
        writeFile(packagePath(), Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)));
        // The first entry whose content is cut is named.
        std::size_t cut = 0;
        // Example: entries ending at 100 and 300 with length 250 stop at cut = 1, the second
        // entry.
        while (package.entries[cut].dataOffset + package.entries[cut].dataSize <= length)
            ++cut;
        const std::string expected = "failed|Fehler|Die Datei\n" + plan.paths[cut] +
                                     "\nkonnte nicht installiert werden:\n"
                                     "Die Installationsdatei endet vor dem Inhalt dieser Datei.";
        const std::string copied = Copy();
        EXPECT_EQ(copied.substr(0, expected.size()), expected) << "length " << length;
        // The earlier "old game" file and every other path must be exactly as before, whatever the
        // length.
        EXPECT_EQ(State(), before) << "length " << length;
    }
}

TEST_F(InstallFaultTest, InstallFolderWithoutWriteRightsLeavesNoTrace)
{
    // Write rights are removed from the install folder; the copy runs as an ordinary user because
    // root ignores these rights, and the test is skipped where that cannot be arranged.
    fs::permissions(installFolder(),
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::string before = State();
    const auto run = tesselino::testing::AsOrdinaryUser([&] { return Copy(); });
    if (!run.ran)
        GTEST_SKIP() << run.report;
    EXPECT_TRUE(run.report.starts_with("failed|Fehler|Die Datei")) << run.report;
    EXPECT_NE(run.report.find(installFolder()), std::string::npos) << run.report;
    EXPECT_NE(run.report.find("\nZugriff verweigert: Ihnen fehlen die nötigen Rechte.\n"), std::string::npos)
        << run.report;
    EXPECT_NE(run.report.find("alles bisher Installierte wurde wieder entfernt"), std::string::npos) << run.report;
    EXPECT_EQ(State(), before);
}

TEST_F(InstallFaultTest, FullDiskDuringCopyLeavesNoTrace)
{
    // The program files folder is a small disk that is already full.
    const std::string programs = places.programFilesFolder;
    const auto run = tesselino::testing::OnSmallDisk(programs, 64 * 1024, [&] {
        // A fresh installation: the earlier one's link would be a file it did not make.
        fs::remove_all(places.startMenuFolder);
        fs::create_directories(installFolder());
        // With the disk full, the free-space check before copying has to fail.
        if (!tesselino::testing::FillDisk(programs, "filler"))
            return std::string("the small disk did not fill up");
        const std::string before = State();
        const std::string copied = Copy();
        return copied + "\n--\n" + (State() == before ? "unchanged" : "changed:\n" + State());
    });
    if (!run.ran)
        GTEST_SKIP() << "no small disk to fill: " << run.report;
    // Refused before the first byte is written.
    EXPECT_TRUE(run.report.starts_with("failed|Fehler|Für den Ordner\n" + installFolder() +
                                       "\nist nicht genug Platz frei: nötig sind "))
        << run.report;
    // The system's out-of-space text must not appear, since the copy is refused before any byte is
    // written.
    EXPECT_EQ(run.report.find(std::strerror(ENOSPC)), std::string::npos) << run.report;
    EXPECT_TRUE(run.report.ends_with("\n--\nunchanged")) << run.report;
}

TEST_F(InstallFaultTest, AFileWhereAFolderShouldBeIsNamedInGerman)
{
    // The help page goes into "Hilfe", which is a file here.
    fs::remove_all(installFolder() + "Hilfe");
    writeFile(installFolder() + "Hilfe", bytesOf("a file"));
    const std::string before = State();
    const std::string copied = Copy();
    // The message names the help file's full path and the reason, then states that everything
    // installed so far was removed again.
    EXPECT_EQ(copied, "failed|Fehler|Die Datei\n" + installFolder() +
                          "Hilfe/hauptue.html\nkonnte nicht installiert werden:\n"
                          "Ein Teil des Pfads ist kein Ordner, sondern eine Datei.\n\n"
                          "Die Installation wurde abgebrochen; alles bisher Installierte wurde wieder entfernt.");
    EXPECT_EQ(State(), before);
}

}  // namespace
