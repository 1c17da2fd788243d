/*
 * Checks MotifFileChecksum, which XORs each whole little-endian 32-bit word of a file into the
 * fixed start value kMotifChecksumStart and ignores a trailing partial word. Every case goes
 * through WriteFile into a temporary folder, so the checksum is always taken from a real file read
 * by path. A missing file gives the start value unchanged.
 */
#include "game/persistence/MotifFileChecksum.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace tesselino;
using tesselino::testing::TempFolder;

namespace {

std::string WriteFile(const TempFolder& folder, const std::string& name, const std::string& bytes)
{
    const std::string path = folder / name;
    // Binary mode writes the bytes exactly as given, zeros included. The temporary stream is
    // closed at the end of the statement, before the path is handed to the checksum.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

}  // namespace

TEST(MotifFileChecksum, StartValueIsFixedForever)
{
    // Saved games carry checksums made from it.
    EXPECT_EQ(kMotifChecksumStart, 0x4D565043u);
}

TEST(MotifFileChecksum, ExclusiveOrOfWholeLittleEndianWords)
{
    TempFolder folder;
    // Worked example: the words 0x04030201 and 0x40302010 XOR to 0x44332211, and the three 0xFF
    // bytes after them are ignored. The two equal words of wxyzwxyz cancel each other.
    const std::pair<std::string, std::uint32_t> cases[] = {
        {"", kMotifChecksumStart},
        {"abc", kMotifChecksumStart},
        {std::string("\x01\x00\x00\x00", 4), kMotifChecksumStart ^ 1},
        {std::string("\x01\x02\x03\x04\x10\x20\x30\x40", 8), kMotifChecksumStart ^ 0x44332211},
        {std::string("\x01\x02\x03\x04\x10\x20\x30\x40\xFF\xFF\xFF", 11), kMotifChecksumStart ^ 0x44332211},
        {std::string("wxyzwxyz"), kMotifChecksumStart},
    };
    int n = 0;
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(MotifFileChecksum(WriteFile(folder, "f" + std::to_string(n++), bytes)), expected);
    EXPECT_EQ(MotifFileChecksum(folder / "fehlt.jpg"), kMotifChecksumStart);
}

TEST(MotifFileChecksum, BlocksOfAnySizeGiveTheWordwiseResult)
{
    TempFolder folder;
    // 200003 bytes are 50000 whole words plus 3 ignored bytes, enough to span many read blocks.
    // The loop below builds the expected value word by word.
    std::string bytes(200003, '\0');
    std::uint32_t expected = kMotifChecksumStart;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + (i >> 9));
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4)
        expected ^= std::uint32_t(std::uint8_t(bytes[i])) | std::uint32_t(std::uint8_t(bytes[i + 1])) << 8 |
                    std::uint32_t(std::uint8_t(bytes[i + 2])) << 16 | std::uint32_t(std::uint8_t(bytes[i + 3])) << 24;
    EXPECT_EQ(MotifFileChecksum(WriteFile(folder, "gross.bmp", bytes)), expected);
}
