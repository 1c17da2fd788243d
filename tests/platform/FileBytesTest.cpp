/*
 * Tests the file helpers. WriteFileAtomically is checked to keep an existing file unchanged, with
 * no extra entry left in the folder, when a write fails. ReadFileBytes is checked to apply a byte
 * limit and to sort folders and missing files into distinct problem kinds. A new file is checked
 * to get the rights the umask allows, while a replaced file keeps its own. Each test works in its
 * own TempFolder.
 */
#include "platform/FileBytes.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/resource.h>

using namespace tesselino;
using tesselino::testing::TempFolder;

TEST(FileBytes, AFailedWriteLeavesThePreviousFileWhole)
{
    TempFolder folder;
    // folder / name gives the path of that name inside the temporary folder, as a string.
    const std::string path = folder / "spiel.ppl";
    const std::vector<std::uint8_t> old(100, 'a');
    ASSERT_TRUE(WriteFileAtomically(path, old).has_value());

    // A file size limit makes the write fail even for root.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered, to 1000 bytes, so the 5000-byte write below goes past it.
    small.rlim_cur = 1000;
    // Exceeding the size limit raises SIGXFSZ, which would end the process by default; with it
    // ignored the write fails with EFBIG instead.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    const auto failed = WriteFileAtomically(path, std::vector<std::uint8_t>(5000, 'b'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error().systemError, EFBIG);
    // The error message must name the file.
    EXPECT_NE(failed.error().message.find("spiel.ppl"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(path).value(), old);
    // Exactly one entry in the folder: the failed write left no other file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(FileBytes, ReadRefusesOversizedFilesAndFolders)
{
    TempFolder folder;
    const std::string path = folder / "gross.bin";
    ASSERT_TRUE(WriteFileAtomically(path, std::vector<std::uint8_t>(11, 1)).has_value());
    // The limit is inclusive: an 11-byte file passes a limit of 11 and fails with 10.
    EXPECT_EQ(ReadFileBytes(path, 11).value().size(), 11u);
    EXPECT_EQ(ReadFileBytes(path, 10).error().kind, Problem::Kind::TooLarge);
    // A folder read with the default limit is InvalidInput, not a read error.
    EXPECT_EQ(ReadFileBytes(folder.path().string()).error().kind, Problem::Kind::InvalidInput);
    const auto missing = ReadFileBytes(folder / "fehlt", 10);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().systemError, ENOENT);
    EXPECT_EQ(missing.error().kind, Problem::Kind::NotFound);
}

TEST(FileBytes, NewFilesGetTheUsualRightsAndReplacedFilesKeepTheirs)
{
    TempFolder folder;
    const std::string path = folder / "a.reg";
    // With umask 022, a newly created file is expected to get 0644.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(WriteFileAtomically(path, std::vector<std::uint8_t>{1}).has_value());
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0644));
    std::filesystem::permissions(path, std::filesystem::perms(0600));
    // The file was narrowed to 0600 first, so keeping 0600 shows the replacement takes the old
    // file's rights and not the umask's.
    ASSERT_TRUE(WriteFileAtomically(path, std::vector<std::uint8_t>{2}).has_value());
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0600));
    ::umask(mask);
}
