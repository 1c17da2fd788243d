// A background picture that cannot be used, for whatever reason, leaves a
// plain field that can still be painted; nothing is reported.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "faults/FaultProcess.h"
#include "game/play/FieldBackground.h"
#include "platform/BitmapFile.h"
#include "support/TempFolder.h"

namespace tesselino {
namespace {

namespace fs = std::filesystem;

// A 3 by 2 picture of one colour, small enough that its bitmap bytes can be cut at known places
// below.
Picture Tile()
{
    Picture tile(3, 2, 24);
    tile.fill(0x123456);
    return tile;
}

// Replaces any earlier content with exactly these bytes; an empty vector leaves an empty file.
void Put(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Paints a small field with the background at path; true when every pixel
// has the fallback colour.
bool PaintsPlainField(const std::string& path)
{
    FieldBackground background;
    background.SetPath(path);
    // Filled before painting so every pixel starts from a known value rather than whatever a new
    // picture holds.
    Picture field(40, 30, 32);
    field.fill(0xFFFFFF);
    background.Paint(field, nullptr);
    for (int y = 0; y < field.height(); ++y)
        for (int x = 0; x < field.width(); ++x)
            if (field.pixel(x, y) != FieldBackground::kFallbackColour)
                return false;
    return true;
}

TEST(UnreadableBackground, EveryBrokenFileGivesThePlainField)
{
    testing::TempFolder folder;
    const auto good = WriteBitmap(Tile(), 24);
    Put(folder / "good.bmp", good);
    // Asserted first: if a good bitmap also gave the plain field, the broken cases below would
    // prove nothing.
    ASSERT_FALSE(PaintsPlainField(folder / "good.bmp"));
    // The content decides, not the name.
    Put(folder / "bitmap-named.gif", good);
    EXPECT_FALSE(PaintsPlainField(folder / "bitmap-named.gif"));

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // Each case cuts or replaces the good bytes: nothing at all, the 14-byte file header alone,
    // the pixel data missing its last 5 bytes, plain text, and the starts of other formats.
    const std::vector<Case> cases = {
        {"empty.bmp", {}},
        {"header-only.bmp", {good.begin(), good.begin() + 14}},
        {"cut-in-pixels.bmp", {good.begin(), good.end() - 5}},
        {"text.bmp", {'n', 'o', ' ', 'p', 'i', 'c'}},
        {"cut.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0x00}},
        {"unknown.gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        Put(folder / c.name, c.bytes);
        EXPECT_TRUE(PaintsPlainField(folder / c.name)) << c.name;
    }
    EXPECT_TRUE(PaintsPlainField(folder / "missing.bmp"));
    // A folder with a bitmap's name cannot be read as a file.
    fs::create_directory(folder / "folder.bmp");
    EXPECT_TRUE(PaintsPlainField(folder / "folder.bmp"));
    EXPECT_TRUE(PaintsPlainField(""));
}

TEST(UnreadableBackground, FileWithoutReadRightsGivesThePlainField)
{
    testing::TempFolder folder;
    // Other users may list and enter the folder, so only the file's own rights stop the read.
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    const std::string path = folder / "locked.bmp";
    Put(path, WriteBitmap(Tile(), 24));
    // No rights at all; the read is made as an ordinary user because root reads regardless of
    // permissions.
    fs::permissions(path, fs::perms::none);

    const testing::FaultRun run =
        testing::AsOrdinaryUser([&] { return std::string(PaintsPlainField(path) ? "plain" : "tiled"); });
    if (!run.ran)
        GTEST_SKIP() << run.report;
    EXPECT_EQ(run.report, "plain");
}

}  // namespace
}  // namespace tesselino
