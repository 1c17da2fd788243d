/*
 * Tests the shapes file format and its handling. The file has a 52-byte header and 120-byte
 * little-endian records of fourteen int32 point pairs plus 8 reserved bytes. SerializeShapes and
 * ParseShapes turn a curve table into these bytes and back, and ReadShapesFile and WriteShapesFile
 * do the same through a file. Reading keeps whatever whole records a short or miscounted file
 * holds, and falls back to the built-in pair only for a missing file, a cut header or a negative
 * count. Writing that fails leaves the old file and no stray file. ShapesFilePlace picks where to
 * read and write, either the program folder or a player copy under XDG_DATA_HOME.
 */
#include "game/engine/ShapesFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "game/engine/EdgeCurves.h"
#include "game/engine/ShapesFilePlace.h"
#include "platform/ProgramFolder.h"

namespace tesselino {
namespace {

namespace fs = std::filesystem;

class ShapesFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep each test's folder apart from other tests and
        // other runs.
        dir_ = fs::temp_directory_path() / ("tesselino-shapes-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        // Puts back owner permissions that a test may have removed; without them the folder could
        // not be emptied.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }

    fs::path File() const { return dir_ / kShapesFileName; }

    void Put(const std::vector<std::uint8_t>& bytes) const
    {
        std::ofstream out(File(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::vector<std::uint8_t> Get() const
    {
        std::ifstream in(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    static CurveTable Custom(int count)
    {
        CurveTable curves;
        for (int c = 1; c <= count; ++c) {
            CurveRecord curve;
            for (int i = 0; i < 14; ++i)
                curve.P[i] = {c * 100 + i, -c - i};
            curves.Append(curve);
        }
        return curves;
    }

    static std::vector<std::uint8_t> WithCount(std::vector<std::uint8_t> bytes, std::int32_t count)
    {
        // The curve count sits at byte offset 16 and is copied in host byte order.
        std::memcpy(bytes.data() + 16, &count, 4);
        return bytes;
    }

    fs::path dir_;
};

TEST_F(ShapesFileTest, BuiltInPairWritesTheExactBytes)
{
    CurveTable curves;
    InstallBuiltInCurves(curves);
    const std::vector<std::uint8_t> bytes = SerializeShapes(curves);
    // The size is the 52-byte header plus two records of 120 bytes.
    ASSERT_EQ(bytes.size(), 52u + 2 * 120);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "MVPZ");
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 4, bytes.begin() + 8), (std::vector<std::uint8_t>{1, 1, 1, 1}));
    const std::vector<std::uint8_t> ints(bytes.begin() + 8, bytes.begin() + 20);
    // Offset 8 holds the record size 120, offset 12 zero and offset 16 the count 2.
    EXPECT_EQ(ints, (std::vector<std::uint8_t>{120, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}));
    EXPECT_EQ(std::string(bytes.begin() + 20, bytes.begin() + 52), std::string(32, ' '));
    // Curve 2, P1 = (60, -20), and the zero reserved bytes of curve 1.
    const std::vector<std::uint8_t> p1(bytes.begin() + 172 + 8, bytes.begin() + 172 + 16);
    EXPECT_EQ(p1, (std::vector<std::uint8_t>{60, 0, 0, 0, 0xEC, 0xFF, 0xFF, 0xFF}));
    // Bytes 164 to 171 are the last 8 bytes of curve 1's record, after its 112 bytes of points.
    for (int i = 52 + 112; i < 52 + 120; ++i)
        EXPECT_EQ(bytes[i], 0);
}

TEST_F(ShapesFileTest, WrittenTableReadsBackTheSame)
{
    for (int count : {0, 2, 63, 64, 255}) {
        const CurveTable written = Custom(count);
        ASSERT_TRUE(WriteShapesFile(written, File()));
        CurveTable read;
        ASSERT_TRUE(ReadShapesFile(read, File())) << count;
        EXPECT_EQ(read, written) << count;
        // Counts 0, 2, 63, 64 and 255 cover the empty table, the built-in size, both sides of the
        // nameable limit of 63, and the largest table.
        EXPECT_EQ(read.NameableCount(), std::min(count, 63));
    }
}

TEST_F(ShapesFileTest, ReservedBytesAndHeaderFieldsAreIgnoredOnReading)
{
    std::vector<std::uint8_t> bytes = SerializeShapes(Custom(3));
    // Overwrites the magic, the four version bytes and the record-size field, which now reads 7.
    std::memcpy(bytes.data(), "XXXX\0\0\0\0\x07\0\0\0", 12);
    for (int c = 0; c < 3; ++c)
        std::memset(bytes.data() + 52 + c * 120 + 112, 0xEE, 8);
    bytes.push_back(0x42);  // nothing after the records is read
    Put(bytes);
    CurveTable read;
    ASSERT_TRUE(ReadShapesFile(read, File()));
    EXPECT_EQ(read, Custom(3));
    // Writing again sets the reserved bytes back to zero.
    ASSERT_TRUE(WriteShapesFile(read, File()));
    const std::vector<std::uint8_t> again = Get();
    for (int c = 0; c < 3; ++c)
        for (int i = 112; i < 120; ++i)
            EXPECT_EQ(again[52 + c * 120 + i], 0);
}

TEST_F(ShapesFileTest, CountZeroLeavesAnEmptyTable)
{
    Put(SerializeShapes(CurveTable{}));
    CurveTable read;
    // The table starts with the built-in pair, so the test shows a zero count empties it rather
    // than leaving it as it was.
    InstallBuiltInCurves(read);
    ASSERT_TRUE(ReadShapesFile(read, File()));
    EXPECT_EQ(read.CurveCount(), 0);
}

TEST_F(ShapesFileTest, AFileWhoseRecordsEndEarlyOrOverflowKeepsTheCurvesItHolds)
{
    const std::vector<std::uint8_t> twenty = SerializeShapes(Custom(20));
    std::vector<std::uint8_t> full = SerializeShapes(Custom(255));
    // The 255 serialized curves get three extra 0x11 records, and the case below announces all
    // 258.
    full.resize(full.size() + 3 * 120, 0x11);  // 258 records behind a count of 258
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int kept;
    } cases[] = {
        {"count 32, 20 records", WithCount(twenty, 32), 20},
        {"last record cut short", std::vector<std::uint8_t>(twenty.begin(), twenty.end() - 1), 19},
        {"huge count", WithCount(twenty, 0x7FFFFFFF), 20},
        {"count 5, 20 records", WithCount(twenty, 5), 5},
        {"258 records", WithCount(full, 258), 255},
    };
    for (const auto& c : cases) {
        Put(c.bytes);
        CurveTable read;
        const auto result = ReadShapesFile(read, File());
        ASSERT_TRUE(result) << c.name << ": " << result.error();
        EXPECT_EQ(read, Custom(c.kept)) << c.name;
    }
}

TEST_F(ShapesFileTest, BrokenFilesInstallTheBuiltInPair)
{
    const std::vector<std::uint8_t> three = SerializeShapes(Custom(3));
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"empty", {}, "0 of 52 bytes"},
        {"half a header", std::vector<std::uint8_t>(three.begin(), three.begin() + 30), "30 of 52 bytes"},
        {"negative count", WithCount(three, -1), "announces -1 curves"},
    };
    CurveTable builtIn;
    InstallBuiltInCurves(builtIn);
    for (const auto& c : cases) {
        Put(c.bytes);
        // The table starts with five curves, so the test shows a failed read replaces them with
        // the built-in pair.
        CurveTable read = Custom(5);
        const auto result = ReadShapesFile(read, File());
        ASSERT_FALSE(result) << c.name;
        EXPECT_NE(result.error().message.find(c.message), std::string::npos) << c.name << ": " << result.error();
        EXPECT_EQ(read, builtIn) << c.name;
    }
}

TEST_F(ShapesFileTest, MissingFileInstallsTheBuiltInPair)
{
    CurveTable read;
    const auto result = ReadShapesFile(read, File());
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().message.find("cannot open"), std::string::npos);
    // The built-in pair is two curves.
    EXPECT_EQ(read.CurveCount(), 2);
}

TEST_F(ShapesFileTest, ParseReportsTheBytesUsed)
{
    std::vector<std::uint8_t> bytes = SerializeShapes(Custom(2));
    // The ten trailing bytes must not be counted in BytesUsed.
    bytes.resize(bytes.size() + 10, 0x55);
    const auto parsed = ParseShapes(bytes);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->BytesUsed, 52u + 240);
    EXPECT_EQ(parsed->Curves, Custom(2));
}

TEST_F(ShapesFileTest, FailedWriteKeepsThePreviousFileAndSaysSo)
{
    // Root ignores the folder's permission bits, so the write would not fail.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write into a read-only folder";
    Put(SerializeShapes(Custom(4)));
    // The old file itself stays writable; only creating new files in the folder is denied. The
    // write must therefore fail while making its new file, before it touches the old one.
    fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::remove);
    const auto result = WriteShapesFile(Custom(1), File());
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().message.find(kShapesFileName), std::string::npos);
    EXPECT_EQ(Get(), SerializeShapes(Custom(4)));
}

TEST_F(ShapesFileTest, WriteOverAFolderFailsAndLeavesNoTemporaryFile)
{
    // A folder stands where the file should go, so the final replace step fails.
    fs::create_directory(File());
    const auto result = WriteShapesFile(Custom(1), File());
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().message.find("cannot replace"), std::string::npos) << result.error();
    EXPECT_TRUE(fs::is_directory(File()));
    // Only that folder remains in the test folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ShapesFileTest, WriteIntoAMissingFolderFailsWithAMessage)
{
    const auto result = WriteShapesFile(Custom(1), dir_ / "no-such-folder" / kShapesFileName);
    ASSERT_FALSE(result);
    EXPECT_FALSE(result.error().message.empty());
}

TEST_F(ShapesFileTest, WriteLeavesNoTemporaryFileBehind)
{
    ASSERT_TRUE(WriteShapesFile(Custom(2), File()));
    ASSERT_TRUE(WriteShapesFile(Custom(3), File()));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_))
        ++files;
    // After two writes in a row, only the shapes file itself is left.
    EXPECT_EQ(files, 1);
}

TEST_F(ShapesFileTest, AWritableProgramFolderKeepsTheShapesFileInPlace)
{
    // The program folder is reset right after the place is built, so the place keeps its own paths
    // and later tests see no folder set.
    SetProgramFolder(dir_.string() + "/");
    const ShapesFilePlace place = ShapesFilePlace::FromEnvironment();
    SetProgramFolder("");
    EXPECT_EQ(place.readPath(), File());
    EXPECT_EQ(place.writePath(), File());
    ASSERT_TRUE(place.Write(Custom(7)));
    CurveTable read;
    ASSERT_TRUE(ReadShapesFile(read, place.readPath()));
    EXPECT_EQ(read, Custom(7));
}

// An installed game's data is shared: edited curves go to the player's own
// copy, which is read from then on; the shipped file never changes.
TEST_F(ShapesFileTest, ASharedProgramFolderLeavesTheShippedFileAndKeepsThePlayersCopy)
{
    fs::create_directories(dir_ / "share");
    const fs::path shipped = dir_ / "share" / kShapesFileName;
    ASSERT_TRUE(WriteShapesFile(Custom(2), shipped));
    const std::string dataHome = (dir_ / "home" / "daten").string();
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    // The second argument marks the program folder as shared, which sends writes to the player's
    // copy.
    SetProgramFolder((dir_ / "share").string(), true);
    const ShapesFilePlace place = ShapesFilePlace::FromEnvironment();
    SetProgramFolder("");
    unsetenv("XDG_DATA_HOME");

    const fs::path copy = fs::path(dataHome) / "tesselino" / kShapesFileName;
    EXPECT_EQ(place.writePath(), copy);
    // Until the player's copy exists, reading still comes from the shipped file.
    EXPECT_EQ(place.readPath(), shipped);
    ASSERT_TRUE(place.Write(Custom(5)));  // makes the missing folders
    // Once written, the player's copy becomes the read path.
    EXPECT_EQ(place.readPath(), copy);
    CurveTable read;
    ASSERT_TRUE(ReadShapesFile(read, place.readPath()));
    EXPECT_EQ(read, Custom(5));
    ASSERT_TRUE(ReadShapesFile(read, shipped));
    EXPECT_EQ(read, Custom(2));
}

TEST_F(ShapesFileTest, ThePlayersCopyCannotBeWrittenWhereAFileBlocksItsFolder)
{
    // A plain file named tesselino stands where the copy's folder must be created, so the write
    // fails and the message names that path.
    std::ofstream(dir_ / "tesselino") << "kein Ordner";
    const auto place = ShapesFilePlace::WithPlayerCopy(File(), dir_ / "tesselino" / kShapesFileName);
    const auto written = place.Write(Custom(3));
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().message.find("tesselino"), std::string::npos);
}

}  // namespace
}  // namespace tesselino
