/*
 * Checks the byte layout that BuildPackage writes and how ReadPackage parses it back. Texts end at
 * the first zero byte. Header fields and each entry's table sit at fixed offsets, followed by
 * their text blocks and then the file contents. Derived values such as the display name and the
 * required space come from the parsed Package. Every truncated or altered file must be refused
 * with a message naming the part that failed. Integers are read and patched with memcpy in host
 * byte order.
 */
#include "setup/core/PackageReader.h"
#include "setup/core/PackageLayout.h"
#include "tests/setup/TestPackages.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace tesselino::setup;
using namespace tesselino::setup::testing;

namespace {

// Copies four bytes with memcpy so no alignment is needed; the caller must keep offset + 4 within
// the vector.
std::uint32_t u32At(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    std::uint32_t value;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

void setU32At(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value)
{
    std::memcpy(bytes.data() + offset, &value, 4);
}

}  // namespace

TEST(PackageReader, BlockTextStopsAtTheFirstZeroByte)
{
    const std::vector<std::uint8_t> empty;
    const std::vector<std::uint8_t> leadingZero = {0, 'a', 'b'};
    const std::vector<std::uint8_t> padded = {'T', 'e', 's', 's', 'e', 'l', 'i', 'n', 'o', 0, 0, 0};
    const std::vector<std::uint8_t> unterminated = {'a', 'b', 'c'};
    EXPECT_EQ(BlockText(empty), "");
    EXPECT_EQ(BlockText(leadingZero), "");
    EXPECT_EQ(BlockText(padded), "Tesselino");
    // With no zero byte at all, the whole block becomes the text.
    EXPECT_EQ(BlockText(unterminated), "abc");
}

TEST(PackageReader, WrittenPackageHasTheFileLayout)
{
    SamplePackage sample;
    sample.description.registryText = "reg";
    const auto bytes = sample.bytes();

    // The tag sits at offset 0, and a one-byte length of 9 sits at 4, followed by the name's bytes
    // from 5 to 13.
    EXPECT_EQ(u32At(bytes, 0), 120u);
    EXPECT_EQ(bytes[4], 9);
    EXPECT_EQ(std::string(bytes.begin() + 5, bytes.begin() + 14), "Tesselino");
    // Offset 55 holds the version's length, 4 for "1.02", so the name field spans the 50 bytes
    // from 5 to 54, matching the fifty-character limit of the builder.
    EXPECT_EQ(bytes[55], 4);
    // These are text block lengths: 25 bytes for the install folder and 27 for the group, which
    // has a backslash at both ends.
    EXPECT_EQ(u32At(bytes, 117), 25u);  // installFolder
    EXPECT_EQ(u32At(bytes, 125), 27u);  // programGroup
    EXPECT_EQ(bytes[134], 1);
    // The third header block is the registry text, and 3 is the length of "reg" set above.
    EXPECT_EQ(u32At(bytes, 166), 3u);
    // Offset 246 holds the run flag, 248 the one-based run file index and 256 the entry count, 3
    // for the sample.
    EXPECT_EQ(bytes[246], 1);
    EXPECT_EQ(u32At(bytes, 248), 1u);
    EXPECT_EQ(u32At(bytes, 256), 3u);
    // Each listed reserved four-byte field must be written as zero.
    for (std::size_t reserved : {121, 129, 170, 174, 178, 182, 186, 190, 194, 216, 220, 224, 228, 232, 236, 252, 260})
        EXPECT_EQ(u32At(bytes, reserved), 0u) << reserved;
    EXPECT_EQ(bytes[133], 0);

    // Header blocks in order, then the first entry and its blocks, desktop
    // name before start-menu name.
    const std::size_t blocks = 264;
    EXPECT_EQ(std::string(bytes.begin() + blocks, bytes.begin() + blocks + 25), "Morvan-Software\\Tesselino");
    // The first entry follows the three header blocks: 264 + 25 + 27 + 3 = 319.
    const std::size_t entryAt = blocks + 25 + 27 + 3;
    // Within an entry, offset 0 holds the data offset, 4 the file-name length, 20 the start-menu
    // name length and 28 the desktop name length. Bytes 42 and 43 are 1 here, and the entry's own
    // texts begin 49 bytes in.
    EXPECT_EQ(u32At(bytes, entryAt + 4), 9u);    // fileName
    EXPECT_EQ(u32At(bytes, entryAt + 20), 9u);   // startMenuLinkName
    EXPECT_EQ(u32At(bytes, entryAt + 28), 13u);  // desktopLinkName
    EXPECT_EQ(bytes[entryAt + 42], 1);
    EXPECT_EQ(bytes[entryAt + 43], 1);
    const std::size_t names = entryAt + 49;
    // The lengths 9 + 13 + 9 cover the file name, the desktop name and the start-menu name.
    EXPECT_EQ(std::string(bytes.begin() + names, bytes.begin() + names + 9 + 13 + 9),
              "tesselinoTesselino.lnkTesselino");

    // Contents follow the table, in entry order.
    const std::uint32_t firstData = u32At(bytes, entryAt);
    EXPECT_EQ(std::string(bytes.begin() + firstData, bytes.begin() + firstData + 9), "#!/bin/sh");
}

TEST(PackageReader, ReadsBackWhatWasWritten)
{
    TempFolder folder;
    SamplePackage sample;
    // A non-ASCII text checks the round trip through the stored single-byte form and back.
    sample.description.registryText = "Schlüssel";
    sample.description.helpFlag = true;
    sample.writeTo(folder / "p.mvs");

    auto package = ReadPackage(folder / "p.mvs");
    ASSERT_TRUE(package) << package.error().message;
    EXPECT_EQ(package->programName, "Tesselino");
    EXPECT_EQ(package->programVersion, "1.02");
    EXPECT_EQ(package->subtitle, "Das Puzzlespiel");
    EXPECT_EQ(package->installFolder, "Morvan-Software\\Tesselino");
    EXPECT_EQ(package->homepage, "www.morvan-software.de");
    EXPECT_EQ(package->registryText, "Schlüssel");
    EXPECT_TRUE(package->homepageFlag);
    EXPECT_TRUE(package->runFlag);
    EXPECT_TRUE(package->helpFlag);
    ASSERT_EQ(package->entries.size(), 3u);
    const PackageEntry& game = package->entries[0];
    EXPECT_EQ(game.fileName, "tesselino");
    EXPECT_EQ(game.startMenuLinkName, "Tesselino");
    EXPECT_EQ(game.desktopLinkName, "Tesselino.lnk");
    EXPECT_TRUE(game.startMenuLink && game.desktopLink);
    // The subfolder text comes back exactly as written, leading space included.
    EXPECT_EQ(package->entries[1].subfolder, " /Hilfe");
    EXPECT_TRUE(package->entries[1].useSubfolder);

    const auto bytes = readFile(folder / "p.mvs");
    // Texts are stored as Windows-1252: "ü" is the one byte 0xFC.
    const std::string raw(bytes.begin(), bytes.end());
    EXPECT_NE(raw.find("Schl\xFCssel"), std::string::npos);
    const PackageEntry& last = package->entries[2];
    // dataOffset and dataSize address content inside the package file itself; here that is the
    // third entry's bytes.
    EXPECT_EQ(std::string(bytes.begin() + last.dataOffset, bytes.begin() + last.dataOffset + last.dataSize),
              "\x7f"
              "ELF uninstaller");
}

TEST(PackageReader, DerivedValues)
{
    Package package;
    package.programName = "Tesselino";
    package.programVersion = "1.02";
    EXPECT_EQ(package.displayName(), "Tesselino 1.02");

    package.programGroup = "\\Maker\\Product\\";
    EXPECT_EQ(package.defaultProgramGroup(), "Maker");
    EXPECT_EQ(package.groupRest(), "Product");
    package.programGroup = "Product";
    EXPECT_EQ(package.defaultProgramGroup(), "Product");
    EXPECT_EQ(package.groupRest(), "Product");
    package.programGroup = "";
    EXPECT_EQ(package.defaultProgramGroup(), "");

    package.entries = {entry("a"), entry("b")};
    package.entries[0].dataSize = 1000;
    package.entries[1].dataSize = 24;
    // requiredSpace sums the entries' data sizes: 1000 + 24 = 1024.
    EXPECT_EQ(package.requiredSpace(), 1024u);
}

TEST(PackageReader, EmptyPackageIsValid)
{
    TempFolder folder;
    Package description;
    description.programName = "Leer";
    writeFile(folder / "e.mvs", BuildPackage(description, {}).value());
    auto package = ReadPackage(folder / "e.mvs");
    ASSERT_TRUE(package) << package.error().message;
    EXPECT_TRUE(package->entries.empty());
}

TEST(PackageReader, EveryTruncationIsRefused)
{
    TempFolder folder;
    const auto bytes = SamplePackage().bytes();
    // Every proper prefix, from zero bytes up to one byte short, must be refused; only the full
    // length reads back.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        writeFile(folder / "t.mvs", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + length));
        EXPECT_FALSE(ReadPackage(folder / "t.mvs")) << "length " << length;
    }
    writeFile(folder / "t.mvs", bytes);
    EXPECT_TRUE(ReadPackage(folder / "t.mvs"));
}

TEST(PackageReader, RefusesWhatIsNotSupported)
{
    TempFolder folder;
    const auto good = SamplePackage().bytes();
    // This sample has no registry text, so the first entry starts right after the two header
    // blocks at 264 + 25 + 27.
    const std::size_t entryAt = 264 + 25 + 27;
    // Each case patches one four-byte field of a good package and expects the refusal message to
    // contain its fragment. Lengths and offsets near 2^32 must be refused too.
    struct Case {
        const char* what;
        std::size_t offset;
        std::uint32_t value;
        const char* message;
    } cases[] = {
        {"wrong tag", 0, 7, "format tag"},
        {"101 entries", 256, 101, "too many"},
        {"run file 0", 248, 0, "run file"},
        {"run file past the table", 248, 4, "run file"},
        {"huge block", 125, 0xFFFFFFFFu, "programGroup"},
        {"huge reserved block", 220, 0xFFFFFFFFu, "reserved 5"},
        {"huge file name", entryAt + 4, 0xFFFFFFFFu, "fileName"},
        {"content past the end", entryAt + 36, 0xFFFFFF00u, "beyond the end"},
        {"offset past the end", entryAt, 0xFFFFFFF0u, "beyond the end"},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        setU32At(bytes, c.offset, c.value);
        writeFile(folder / "bad.mvs", bytes);
        auto package = ReadPackage(folder / "bad.mvs");
        ASSERT_FALSE(package) << c.what;
        EXPECT_NE(package.error().message.find(c.message), std::string::npos)
            << c.what << ": " << package.error().message;
    }

    // Without the run flag the run file is not looked at.
    auto bytes = good;
    // Clearing the run flag at 246 makes a run index of 0 acceptable.
    bytes[246] = 0;
    setU32At(bytes, 248, 0);
    writeFile(folder / "norun.mvs", bytes);
    EXPECT_TRUE(ReadPackage(folder / "norun.mvs"));

    EXPECT_FALSE(ReadPackage(folder / "missing.mvs"));
    // A missing file and a folder in place of a file are both refused.
    EXPECT_FALSE(ReadPackage(folder.path()));
}
