/*
 * Describes the on-disk layout of a package as packed structs that are filled and written by raw
 * byte copies. A file starts with one 264-byte PackageHeader, followed by the blocks whose sizes
 * the header holds, then fileCount PackageFileEntry records of 49 bytes, each followed by its own
 * name blocks, then the contents at the offsets the records give. The static_asserts pin every
 * size and offset, so a changed field breaks the build instead of the format.
 */
#pragma once
// The byte layout of a package file (".mvs"). All integers are little-endian
// u32; the structs are packed so that they are exactly the bytes on disk.
#include <bit>
#include <cstddef>
#include <cstdint>

namespace tesselino::setup {

// Fields are copied straight from file bytes into these structs, so a big-endian build would read
// every u32 reversed; the assert stops such a build.
static_assert(std::endian::native == std::endian::little, "package records are read as they lie in the file");

// The first u32 of every package; ReadPackage refuses any other value and FindPackages passes over
// such files.
inline constexpr std::uint32_t kPackageFormatTag = 120;
// Upper bound shared by the reader (fileCount), the writer (entries) and the finder (names
// listed).
inline constexpr std::uint32_t kMaxPackageEntries = 100;

#pragma pack(push, 1)

// A length byte and up to Capacity single-byte characters.
template <std::size_t Capacity>
struct ShortText {
    // On disk this byte may exceed Capacity; the reader clamps it, so a length of 200 in a
    // ShortText<50> yields 50 characters. Bytes past length are ignored.
    std::uint8_t length;
    char chars[Capacity];
};

// Fixed part of a package; each field named ...Size gives the byte length of a block that follows
// the header in a fixed order, with nothing between the blocks.
struct PackageHeader {
    std::uint32_t formatTag;
    ShortText<50> programName;
    ShortText<10> programVersion;
    ShortText<50> subtitle;
    std::uint32_t installFolderSize;
    std::uint32_t reserved121;
    std::uint32_t programGroupSize;
    std::uint32_t reserved129;
    std::uint8_t reserved133;
    std::uint8_t homepageFlag;
    ShortText<30> homepage;
    std::uint32_t registryTextSize;
    std::uint32_t reserved170;
    // The reservedBlock sizes name blocks that the reader only skips; the writer leaves them zero,
    // so it writes no such blocks.
    std::uint32_t reservedBlock1Size;
    std::uint32_t reserved178;
    std::uint32_t reservedBlock2Size;
    std::uint32_t reserved186;
    std::uint32_t reservedBlock3Size;
    std::uint32_t reserved194;
    std::uint8_t reserved198[18];
    std::uint32_t reservedBlock4Size;
    std::uint32_t reservedBlock5Size;
    std::uint32_t reservedBlock6Size;
    std::uint32_t reserved228[3];
    std::uint8_t reserved240[6];
    std::uint8_t runFlag;
    std::uint8_t helpFlag;
    // 1-based position of the entry to run, checked only when runFlag is set; 3 names the third
    // entry.
    std::uint32_t runFileIndex;
    std::uint32_t reserved252;
    std::uint32_t fileCount;
    std::uint32_t reserved260;
};

// One per file, after the header's blocks; its four name blocks follow the record directly.
struct PackageFileEntry {
    // Byte position of the content counted from the start of the package file.
    std::uint32_t dataOffset;
    std::uint32_t fileNameSize;
    std::uint32_t reserved8;
    std::uint32_t subfolderSize;
    std::uint32_t reserved16;
    std::uint32_t startMenuLinkNameSize;
    std::uint32_t reserved24;
    std::uint32_t desktopLinkNameSize;
    std::uint32_t reserved32;
    std::uint32_t dataSize;
    std::uint8_t reserved40;
    std::uint8_t useSubfolder;
    std::uint8_t startMenuLink;
    std::uint8_t desktopLink;
    std::uint8_t ignoreSubfolder;
    std::uint8_t reserved45[4];
};

#pragma pack(pop)

// Each offset below is the sum of the field sizes before it, e.g. programVersion at 4 + 51 = 55.
static_assert(sizeof(ShortText<50>) == 51);
static_assert(sizeof(PackageHeader) == 264);
static_assert(offsetof(PackageHeader, programName) == 4);
static_assert(offsetof(PackageHeader, programVersion) == 55);
static_assert(offsetof(PackageHeader, subtitle) == 66);
static_assert(offsetof(PackageHeader, installFolderSize) == 117);
static_assert(offsetof(PackageHeader, programGroupSize) == 125);
static_assert(offsetof(PackageHeader, reserved133) == 133);
static_assert(offsetof(PackageHeader, homepageFlag) == 134);
static_assert(offsetof(PackageHeader, homepage) == 135);
static_assert(offsetof(PackageHeader, registryTextSize) == 166);
static_assert(offsetof(PackageHeader, reservedBlock1Size) == 174);
static_assert(offsetof(PackageHeader, reservedBlock2Size) == 182);
static_assert(offsetof(PackageHeader, reservedBlock3Size) == 190);
static_assert(offsetof(PackageHeader, reserved198) == 198);
static_assert(offsetof(PackageHeader, reservedBlock4Size) == 216);
static_assert(offsetof(PackageHeader, reservedBlock5Size) == 220);
static_assert(offsetof(PackageHeader, reservedBlock6Size) == 224);
static_assert(offsetof(PackageHeader, reserved228) == 228);
static_assert(offsetof(PackageHeader, reserved240) == 240);
static_assert(offsetof(PackageHeader, runFlag) == 246);
static_assert(offsetof(PackageHeader, helpFlag) == 247);
static_assert(offsetof(PackageHeader, runFileIndex) == 248);
static_assert(offsetof(PackageHeader, fileCount) == 256);
static_assert(offsetof(PackageHeader, reserved260) == 260);

static_assert(sizeof(PackageFileEntry) == 49);
static_assert(offsetof(PackageFileEntry, fileNameSize) == 4);
static_assert(offsetof(PackageFileEntry, subfolderSize) == 12);
static_assert(offsetof(PackageFileEntry, startMenuLinkNameSize) == 20);
static_assert(offsetof(PackageFileEntry, desktopLinkNameSize) == 28);
static_assert(offsetof(PackageFileEntry, dataSize) == 36);
static_assert(offsetof(PackageFileEntry, reserved40) == 40);
static_assert(offsetof(PackageFileEntry, useSubfolder) == 41);
static_assert(offsetof(PackageFileEntry, startMenuLink) == 42);
static_assert(offsetof(PackageFileEntry, desktopLink) == 43);
static_assert(offsetof(PackageFileEntry, ignoreSubfolder) == 44);
static_assert(offsetof(PackageFileEntry, reserved45) == 45);

}  // namespace tesselino::setup
