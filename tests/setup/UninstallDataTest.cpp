/*
 * Checks the uninstall record, the caller's install places, the choice of system menu folder and
 * the background band geometry. UninstallData keeps entries per section, newest first, and emits
 * lines under a fixed two-comment header. fileBytes turns them into CRLF-terminated Windows-1252
 * bytes, which fromFileBytes reads back. Encoding refuses an entry with a line break or a
 * character the code page lacks, and mergePrevious folds in an earlier record. SetupPlaces and
 * SystemMenuFolder are fed temporary homes and XDG data dir strings.
 */
#include "setup/core/UninstallData.h"
#include "setup/core/BackgroundBands.h"
#include "setup/core/SetupPlaces.h"
#include "support/PrivateHome.h"
#include "tests/setup/TestPackages.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace tesselino::setup;

TEST(UninstallData, NewestEntryOfASectionComesFirst)
{
    UninstallData data;
    data.record("dateien", "a");
    data.record("ordner", "x/");
    data.record("dateien", "b");
    // Sections come in the order they were first recorded, dateien before ordner, while entries
    // inside a section run newest first.
    EXPECT_EQ(data.lines(), (std::vector<std::string>{"// Informationen zur Deinstallation",
                                                      "// Automatisch erzeugt von Morvan-Setup 1.1", "", "[dateien]",
                                                      "b", "a", "[ordner]", "x/"}));
    EXPECT_EQ(data.entries("dateien"), (std::vector<std::string>{"b", "a"}));
    // A section never recorded gives an empty list, not an error.
    EXPECT_TRUE(data.entries("registry").empty());

    const auto bytes = data.fileBytes();
    ASSERT_TRUE(bytes);
    // Every line ends in CR LF, the last one included.
    EXPECT_TRUE(bytes->ends_with("[ordner]\r\nx/\r\n"));
    // Reading the bytes back yields the same lines.
    EXPECT_EQ(UninstallData::fromFileBytes(*bytes).lines(), data.lines());

    // Windows-1252 on disk; a character it cannot hold is refused, not mangled.
    data.record("paketname", "Würfel");
    EXPECT_NE(data.fileBytes()->find("W\xFCrfel\r\n"), std::string::npos);
    EXPECT_EQ(UninstallData::fromFileBytes(*data.fileBytes()).entries("paketname"), std::vector<std::string>{"Würfel"});
    data.record("dateien", "/home/\xD0\x96");
    // One entry that cannot be encoded makes fileBytes fail for the whole record, not just that
    // line.
    EXPECT_FALSE(data.fileBytes());
}

TEST(UninstallData, WriterRefusesALineBreakInsideALine)
{
    // A line break would give the uninstaller a line of its own to act on.
    for (const char* entry : {"/a\n/home/u/important.txt", "/a\r/b", "\n"}) {
        UninstallData data;
        data.record("dateien", "/ok");
        data.record("dateien", entry);
        const auto bytes = data.fileBytes();
        ASSERT_FALSE(bytes) << entry;
        // Carriage return and line feed are refused alike, with kind InvalidInput, even when the
        // entry is nothing but the break.
        EXPECT_EQ(bytes.error().kind, tesselino::Problem::Kind::InvalidInput);
    }
}

TEST(UninstallData, MergeTakesOverWhatOnlyTheEarlierInstallationMade)
{
    UninstallData earlier;
    earlier.record("ordner", "/p/");
    earlier.record("ordner", "/p/alt/");
    earlier.record("dateien", "/p/a");
    earlier.record("dateien", "/p/alt/old");
    earlier.record("paketname", "P 1");
    earlier.record("dateien", "relativ");
    earlier.record("dateien", "/p/a\r/etc/passwd");

    UninstallData now;
    now.record("dateien", "/p/a");
    now.record("paketname", "P 2");
    // dateien keeps the current /p/a and gains /p/alt/old; the earlier relative path and the entry
    // with a carriage return are dropped; paketname keeps only the current "P 2"; both earlier
    // folders are taken over in newest-first order.
    now.mergePrevious(earlier);
    EXPECT_EQ(now.lines(), (std::vector<std::string>{
                               "// Informationen zur Deinstallation", "// Automatisch erzeugt von Morvan-Setup 1.1", "",
                               "[dateien]", "/p/a", "/p/alt/old", "[paketname]", "P 2", "[ordner]", "/p/alt/", "/p/"}));
}

TEST(SetupPlaces, TheCallersFoldersComeFromHomeAndUserDirs)
{
    tesselino::setup::testing::TempFolder root;
    tesselino::testing::PrivateHome home(root / "u");
    std::filesystem::create_directories(root / "u/.config");
    std::ofstream(root / "u/.config/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n";
    // $HOME inside the user-dirs value is replaced by the home folder.
    SetupPlaces places = SetupPlaces::fromEnvironment();
    const std::string u = (root / "u").string();
    EXPECT_EQ(places.desktopFolder, u + "/Schreibtisch");
    // Only when not running as root is the installation per user, under ~/.local.
    if (::geteuid() != 0) {
        EXPECT_TRUE(places.perUser);
        EXPECT_EQ(places.programFilesFolder, u + "/.local/opt");
        EXPECT_EQ(places.startMenuFolder, u + "/.local/share/applications");
    }
    // Without a word on the desktop in user-dirs.dirs: the usual name.
    std::ofstream(root / "u/.config/user-dirs.dirs") << "XDG_MUSIC_DIR=\"$HOME/Musik\"\n";
    places = SetupPlaces::fromEnvironment();
    EXPECT_EQ(places.desktopFolder, u + "/Desktop");
}

TEST(SetupPlaces, MenuForEveryoneIsTheFirstSystemDataFolderThatMayBeWritten)
{
    tesselino::setup::testing::TempFolder root;
    const std::string a = (root / "a").string();
    const std::string b = (root / "b").string();
    std::filesystem::create_directories(a);
    std::filesystem::create_directories(b + "/applications");
    tesselino::setup::testing::writeFile(root / "file", tesselino::setup::testing::bytesOf("x"));
    // Below a file nothing can be made, not even by root.
    const std::string blocked = (root / "file/share").string();
    const struct {
        std::string dataDirs;
        std::string menu;
    } cases[] = {
        {a + ":" + b, a + "/applications"},
        {blocked + ":" + b + "/", b + "/applications"},
        {"relativ/share::" + b, b + "/applications"},
        {blocked, "/usr/local/share/applications"},
        // Unset: /usr/local/share, whether it may be written or the fallback is taken.
        {"", "/usr/local/share/applications"},
    };
    // The menu is the applications folder of the first usable entry: relative and empty entries
    // are skipped, a path below a file cannot be used, a trailing slash is dropped, and the first
    // case shows that an applications folder that does not exist yet still counts.
    for (const auto& c : cases)
        EXPECT_EQ(SystemMenuFolder(c.dataDirs), c.menu) << c.dataDirs;
}

TEST(BackgroundBands, BandsRoundHalvesToEven)
{
    // 767 pixels high: the window of a 1024 x 768 screen.
    EXPECT_EQ(BackgroundBandAt(0, 767).top, 0);
    EXPECT_EQ(BackgroundBandAt(0, 767).blue, 0);
    EXPECT_EQ(BackgroundBandAt(32, 767).blue, 128);
    EXPECT_EQ(BackgroundBandAt(63, 767).blue, 251);
    // The last band ends at the full height.
    EXPECT_EQ(BackgroundBandAt(63, 767).bottom, 767);
    // Bands are contiguous: each starts exactly where the previous one ends.
    for (int i = 1; i < kBackgroundBandCount; ++i)
        EXPECT_EQ(BackgroundBandAt(i, 767).top, BackgroundBandAt(i - 1, 767).bottom);
    // 64 x 2.5: band 1 starts at Round(2.5) = 2, band 2 ends at Round(7.5) = 8.
    EXPECT_EQ(BackgroundBandAt(1, 160).top, 2);
    EXPECT_EQ(BackgroundBandAt(2, 160).bottom, 8);
}
