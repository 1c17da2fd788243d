/*
 * Exercises the manifest text that describes a package and the tool built on it.
 * ParsePackageManifest turns key = value lines and [file] sections into a Package plus source
 * paths joined to a base folder, and BuildPackage turns a Package and file contents into bytes.
 * The mvpack executable is run as a separate process to build a package from a manifest and to
 * list it. Errors are matched by a fragment of their German message, which names the line or the
 * file number.
 */
#include "setup/core/PackageManifest.h"
#include "setup/core/PackageReader.h"
#include "setup/core/PackageWriter.h"
#include "tests/setup/TestPackages.h"

#include <gtest/gtest.h>

using namespace tesselino::setup;
using namespace tesselino::setup::testing;

TEST(PackageManifest, DescribesHeaderAndFiles)
{
    const char* text = R"(# Tesselino
name = Tesselino
version = 1.02
subtitle = Das Puzzlespiel
folder = Morvan-Software\Tesselino
group = Morvan-Software\Tesselino
homepage = www.morvan-software.de
registry = Software\Morvan-Software\Puzzle
run = tesselino
help = yes

[file]
source = bin/puzzle
name = tesselino
startmenu = Tesselino
desktop = Tesselino.lnk

[file]
source = help/hauptue.html
subfolder = Hilfe
ignore-subfolder = no
)";
    // The second argument is the base folder that each source is joined to, as sources[0] shows
    // with /src/bin/puzzle.
    auto manifest = ParsePackageManifest(text, "/src");
    ASSERT_TRUE(manifest) << manifest.error().message;
    const Package& p = manifest->description;
    EXPECT_EQ(p.programName, "Tesselino");
    EXPECT_EQ(p.programVersion, "1.02");
    EXPECT_EQ(p.installFolder, "Morvan-Software\\Tesselino");
    EXPECT_TRUE(p.homepageFlag);
    EXPECT_TRUE(p.helpFlag);
    EXPECT_TRUE(p.runFlag);
    // run names the first [file] entry by its installed name, and the stored index counts from
    // one, so it is 1 here.
    EXPECT_EQ(p.runFileIndex, 1u);
    EXPECT_EQ(p.registryText, "Software\\Morvan-Software\\Puzzle");
    ASSERT_EQ(p.entries.size(), 2u);
    EXPECT_EQ(manifest->sources[0], std::filesystem::path("/src/bin/puzzle"));
    EXPECT_EQ(p.entries[0].fileName, "tesselino");
    EXPECT_TRUE(p.entries[0].startMenuLink && p.entries[0].desktopLink);
    EXPECT_EQ(p.entries[0].desktopLinkName, "Tesselino.lnk");
    EXPECT_EQ(p.entries[1].fileName, "hauptue.html");  // taken from the source
    // Giving subfolder alone turns useSubfolder on, and ignore-subfolder = no leaves
    // ignoreSubfolder off.
    EXPECT_TRUE(p.entries[1].useSubfolder);
    EXPECT_FALSE(p.entries[1].ignoreSubfolder);
    EXPECT_FALSE(p.entries[1].startMenuLink);
}

TEST(PackageManifest, ErrorsNameTheLine)
{
    // Each text must fail to parse with the fragment in its message. The rows cover an unknown
    // key, a line without '=', a [file] without source, names and link names that hold a path,
    // subfolders and menu names that climb out with .., a run key naming no file, and a flag that
    // is neither yes nor no.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"name = x\nfoo = 1\n", "Zeile 2: unbekannter Schlüssel \"foo\""},
        {"just words\n", "Zeile 1: erwartet wird"},
        {"[file]\nname = a\n", "Datei 1: \"source\" fehlt"},
        {"[file]\nsource = a\nname = ../a\n", "\"../a\" ist kein einfacher Dateiname"},
        {"[file]\nsource = a\nsubfolder = x/../../etc\n", "verlässt den Installations-Ordner"},
        {"[file]\nsource = a\nstartmenu = ..\\x\n", "verlässt die Programmgruppe"},
        {"[file]\nsource = a\ndesktop = sub/x.lnk\n", "ist kein einfacher Dateiname"},
        {"run = b\n[file]\nsource = a\n", "\"run\" nennt keine Datei"},
        {"help = vielleicht\n", "erwartet yes oder no"},
    };
    for (const auto& c : cases) {
        auto manifest = ParsePackageManifest(c.text, "/src");
        ASSERT_FALSE(manifest) << c.text;
        EXPECT_NE(manifest.error().message.find(c.message), std::string::npos) << manifest.error().message;
    }
}

TEST(PackageManifest, BuilderRefusesTextsTooLongForTheirField)
{
    Package description;
    description.programName = std::string(50, 'n');
    description.programVersion = std::string(10, 'v');
    // A fifty-character name and a ten-character version are accepted; one more version character
    // is refused with a message naming the limit of 10.
    EXPECT_TRUE(BuildPackage(description, {}));
    description.programVersion += 'v';
    auto built = BuildPackage(description, {});
    ASSERT_FALSE(built);
    EXPECT_EQ(built.error().message, "Die Versionsangabe ist länger als 10 Zeichen");

    description.programVersion = "1";
    description.programName = "\xE2\x82\xAC";  // the euro sign is one byte in Windows-1252
    EXPECT_TRUE(BuildPackage(description, {}));
    description.programName = "\xD0\x96";  // Cyrillic has none
    // Short as it is, a text with no Windows-1252 form fails the build.
    EXPECT_FALSE(BuildPackage(description, {}));
    description.entries.resize(101);
    // 101 entries, each with matching empty content, are refused; the reader likewise refuses a
    // stored count of 101.
    EXPECT_FALSE(BuildPackage(description, std::vector<std::vector<std::uint8_t>>(101)));
}

TEST(PackageManifest, ToolBuildsAndListsAPackage)
{
    TempFolder folder;
    writeFile(folder / "game", bytesOf("#!/bin/sh\n"));
    writeFile(folder / "readme.txt", bytesOf("Lies mich"));
    writeFile(folder / "p.manifest", bytesOf("name = Spiel\nversion = 2\nfolder = Spiel\nrun = game\n"
                                             "[file]\nsource = game\nstartmenu = Spiel\n"
                                             "[file]\nsource = readme.txt\nsubfolder = Doku\n"));
    // TESSELINO_BIN_DIR must be defined when the test is compiled and names the folder that holds
    // the mvpack executable.
    const std::string bin = TESSELINO_BIN_DIR;
    const std::string buildCommand =
        bin + "/mvpack build " + (folder / "p.manifest").string() + " -o " + (folder / "p.mvs").string();
    ASSERT_EQ(std::system(buildCommand.c_str()), 0);
    auto package = ReadPackage(folder / "p.mvs");
    ASSERT_TRUE(package) << package.error().message;
    EXPECT_EQ(package->displayName(), "Spiel 2");
    ASSERT_EQ(package->entries.size(), 2u);
    // readme.txt holds the nine bytes of "Lies mich", and the listing's total of 19 bytes adds the
    // ten bytes of the script's one line.
    EXPECT_EQ(package->entries[1].dataSize, 9u);

    const std::string listCommand =
        bin + "/mvpack list " + (folder / "p.mvs").string() + " > " + (folder / "list.txt").string();
    ASSERT_EQ(std::system(listCommand.c_str()), 0);
    const std::string listing = readText(folder / "list.txt");
    EXPECT_NE(listing.find("Spiel 2\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Dateien:     2, 19 Bytes"), std::string::npos) << listing;
    EXPECT_NE(listing.find("2. readme.txt (9 Bytes) Unterordner \"Doku\""), std::string::npos) << listing;

    const std::string badCommand = bin + "/mvpack list " + (folder / "game").string() + " 2>/dev/null";
    // WEXITSTATUS takes the exit code from the POSIX wait status that std::system returns: a file
    // that is not a package gives 1, and a call with no arguments gives 2. Error output is
    // discarded to keep the run quiet.
    EXPECT_EQ(WEXITSTATUS(std::system(badCommand.c_str())), 1);
    EXPECT_EQ(WEXITSTATUS(std::system((bin + "/mvpack 2>/dev/null").c_str())), 2);
}
