// The field background: read anew at every repair, a plain fill when the
// file gives no usable picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/BitmapFile.h"
#include "tests/game/play/SurfaceFixture.h"

namespace tesselino {
namespace {

class BackgroundTest : public testing::SurfaceFixture {
protected:
    void SetUp() override
    {
        // The folder name carries the process id and test name, so runs and tests never share tile
        // files.
        folder =
            std::filesystem::temp_directory_path() / ("tesselino-background-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A 3 x 2 tile in colour a with colour b only at (1, 1), so the repeat can be traced pixel by
    // pixel.
    std::string WriteTile(const std::string& name, std::uint32_t a, std::uint32_t b)
    {
        Picture tile(3, 2, 24);
        tile.fill(a);
        tile.setPixel(1, 1, b);
        const std::string path = (folder / name).string();
        EXPECT_TRUE(WriteBitmapFile(path, tile));
        return path;
    }

    std::filesystem::path folder;
};

TEST_F(BackgroundTest, TheTileRepeatsFromTheFieldCorner)
{
    StartGame(2, 2, 20);
    surface->SetBackgroundPath(WriteTile("tile.bmp", 0x112233, 0x445566));
    surface->RedrawField();
    EXPECT_EQ(FieldPixel(0, 0), 0x112233u);
    EXPECT_EQ(FieldPixel(1, 1), 0x445566u);
    EXPECT_EQ(FieldPixel(1999, 1599), 0x445566u);  // 1999 = 3 * 666 + 1, 1599 = 2 * 799 + 1
    // 1998 = 3 * 666 and 1598 = 2 * 799, so this pixel maps to tile (0, 0).
    EXPECT_EQ(FieldPixel(1998, 1598), 0x112233u);
    // 1501 % 3 = 1 and 1401 % 2 = 1, so this pixel maps to tile (1, 1).
    EXPECT_EQ(FieldPixel(1 + 3 * 500, 1 + 2 * 700), 0x445566u);
}

TEST_F(BackgroundTest, AChangedFileShowsAtTheNextRepairInTheRepairedAreaOnly)
{
    StartGame(2, 2, 20);
    const std::string path = WriteTile("tile.bmp", 0x112233, 0x112233);
    surface->SetBackgroundPath(path);
    surface->RedrawField();
    Place(1, 100, 100);
    // Rewriting the file changes nothing on screen until a repair reads it again.
    WriteTile("tile.bmp", 0x0000FF, 0x0000FF);
    // Lifting the piece repairs its square only.
    surface->feldPaintBoxMouseDown(MouseButton::Left, 100 + m() + 5, 100 + m() + 5, 0, 0);
    EXPECT_EQ(FieldPixel(100 + m() + 5, 100 + m() + 5), 0x0000FFu);
    EXPECT_EQ(FieldPixel(100 + b(), 100 + b()), 0x0000FFu);  // the square is b + 1 wide
    // Just past the square the old tile is still shown.
    EXPECT_EQ(FieldPixel(100 + b() + 1, 100), 0x112233u);
    // Far from the lifted piece the old colour stays.
    EXPECT_EQ(FieldPixel(50, 50), 0x112233u);
}

TEST_F(BackgroundTest, AnUnusableFileLeavesAPlainFieldThatStillRepairs)
{
    StartGame(2, 2, 20);
    std::ofstream(folder / "broken.jpg") << "not a picture";
    std::ofstream(folder / "broken.bmp") << "BM";
    std::ofstream(folder / "fremd.gif") << "GIF89a";  // a kind no reader takes
    // A missing file, a JPEG of text, a bitmap that is only its first two bytes and a GIF must
    // each give the plain fill.
    for (const char* name : {"missing.bmp", "broken.jpg", "broken.bmp", "fremd.gif"}) {
        surface->SetBackgroundPath((folder / name).string());
        surface->RedrawField();
        EXPECT_EQ(FieldPixel(0, 0), kBackground) << name;
        EXPECT_EQ(FieldPixel(1999, 1599), kBackground) << name;
        // A piece placed on the plain field must still be drawn in its own colour.
        Place(game->Store[1], 100, 100);
        EXPECT_EQ(CellPixel(100, 100), testing::PieceColour(+game->Field[game->FieldCount].PieceNo)) << name;
        // The piece is sent back so the next file starts from the same field.
        surface->ReturnSinglePiecesFromMenu();
    }
}

}  // namespace
}  // namespace tesselino
