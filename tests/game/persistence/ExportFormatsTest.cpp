/*
 * Tests that the export format is chosen from the file name. It then writes the finished piece
 * sheet as PNG, JPEG and bitmap, decodes each file with ImageMagick and compares the result with
 * the sheet in memory.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "SmallRunningGame.h"
#include "game/persistence/ExportFinishedPuzzle.h"
#include "support/FileContents.h"
#include "support/ImageMagick.h"
#include "support/TempFolder.h"

using namespace tesselino;
using namespace tesselino::testing;

namespace {

// The picture ImageMagick reads from a file, as a binary PPM of 8 bits.
std::optional<Picture> DecodedByImageMagick(const std::string& path, const std::string& ppm)
{
    // Any failure, of the tool or of the header check below, yields no picture.
    if (!Convert({path, "-depth", "8", "ppm:" + ppm}))
        return std::nullopt;
    const Bytes bytes = ReadAll(ppm);
    int width = 0, height = 0, max = 0, used = 0;
    // %n stores how many characters the header took, so the pixels start one whitespace character
    // after the maximum value.
    if (std::sscanf(reinterpret_cast<const char*>(bytes.data()), "P6 %d %d %d%n", &width, &height, &max, &used) != 3)
        return std::nullopt;
    const std::size_t start = static_cast<std::size_t>(used) + 1;
    // Only a maximum of 255 is accepted, and the file must hold width times height times three
    // bytes after the header.
    if (max != 255 || bytes.size() < start + std::size_t(width) * height * 3)
        return std::nullopt;
    Picture out(width, height, 24);
    const std::uint8_t* p = bytes.data() + start;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, p += 3)
            out.setPixel(x, y, std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
    return out;
}

// Average absolute difference per channel over all pixels, on the 0 to 255 scale; b must be at
// least as large as a.
double MeanDifference(const Picture& a, const Picture& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const std::uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
            for (int shift : {0, 8, 16})
                sum += std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
        }
    return sum / (3.0 * a.width() * a.height());
}

}  // namespace

TEST(ExportFormat, TheNameChoosesTheFormatAndABitmapIsTheRest)
{
    const std::pair<const char*, ExportFormat> cases[] = {
        {"/a/bild.png", ExportFormat::Png},    {"/a/bild.PNG", ExportFormat::Png},
        {"/a/bild.jpg", ExportFormat::Jpeg},   {"/a/bild.JPEG", ExportFormat::Jpeg},
        {"/a/bild.jfif", ExportFormat::Jpeg},  {"/a/bild.bmp", ExportFormat::Bitmap},
        {"/a/bild", ExportFormat::Bitmap},     {"/a.png/bild", ExportFormat::Bitmap},
        {"/a/bild.tiff", ExportFormat::Bitmap}};
    for (const auto& [path, format] : cases)
        EXPECT_EQ(ExportFormatOf(path), format) << path;
}

TEST(ExportFormat, PngAndJpegDecodeElsewhereToTheFinishedPicture)
{
    TempFolder dir;
    TestClock clock;
    GameState game(clock.source());
    StartSmallGame(game, dir / "motiv.bmp", 125, 95);
    const Picture& sheet = game.PieceSheet;

    ASSERT_TRUE(ExportPieceSheet(sheet, dir / "bild.png"));
    auto png = DecodedByImageMagick(dir / "bild.png", dir / "png.ppm");
    ASSERT_TRUE(png);
    // PNG keeps every pixel.
    EXPECT_EQ(*png, sheet);  // lossless: every pixel

    ASSERT_TRUE(ExportPieceSheet(sheet, dir / "bild.JPG"));
    const Bytes jpeg = ReadAll(dir / "bild.JPG");
    ASSERT_GE(jpeg.size(), 2u);
    // A JPEG file starts with the bytes 0xFF 0xD8, whatever the case of the extension.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    auto decoded = DecodedByImageMagick(dir / "bild.JPG", dir / "jpg.ppm");
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width(), sheet.width());
    ASSERT_EQ(decoded->height(), sheet.height());
    // JPEG is lossy, so only a mean difference below 2.5 per channel is required.
    EXPECT_LT(MeanDifference(*decoded, sheet), 2.5);

    ASSERT_TRUE(ExportPieceSheet(sheet, dir / "bild.bmp"));
    auto bitmap = DecodedByImageMagick(dir / "bild.bmp", dir / "bmp.ppm");
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(*bitmap, sheet);
}
