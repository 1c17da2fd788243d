// Writes the fuzz targets' seed corpora, each made by our own writers:
//     fuzz-seeds FOLDER
// makes FOLDER/<target>/ with a few small valid files per target.
#include "game/engine/EdgeCurves.h"
#include "game/engine/ShapesFile.h"
#include "game/persistence/SavedGameFile.h"
#include "platform/BitmapFile.h"
#include "platform/JpegFile.h"
#include "platform/RegistryText.h"
#include "tests/game/persistence/SmallSavedGame.h"
#include "tests/setup/SamplePackage.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace tesselino;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Output folder named on the command line; main sets it before any seed function runs, because Put
// builds every path beneath it.
fs::path Root;

// Creates Root/target if needed and writes the bytes to the file name there, replacing any earlier
// file of that name; a failed open or write goes unnoticed.
void Put(const std::string& target, const std::string& name, const Bytes& bytes)
{
    const fs::path folder = Root / target;
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The characters become the bytes one for one, with no terminating zero.
Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Each pixel depends on its place: the top byte is x*37 and the middle byte y*53, both kept to
// 0..255, and the low byte is always 0x80. For example, pixel (2, 1) gives (74 << 16) | (53 << 8)
// | 0x80.
Picture Gradient(int width, int height, int bitsPerPixel)
{
    Picture picture(width, height, bitsPerPixel);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, static_cast<std::uint32_t>((x * 37) & 0xFF) << 16 | ((y * 53) & 0xFF) << 8 | 0x80);
    return picture;
}

// Both depths the bitmap writer offers, plus a single-pixel picture as the smallest case.
void Bitmaps()
{
    Put("fuzz_bitmap", "3x2-24.bmp", WriteBitmap(Gradient(3, 2, 24), 24));
    Put("fuzz_bitmap", "5x3-32.bmp", WriteBitmap(Gradient(5, 3, 32), 32));
    Put("fuzz_bitmap", "1x1-24.bmp", WriteBitmap(Gradient(1, 1, 24), 24));
}

// A seed is written only when the encoder succeeds; the 17 x 5 picture has a width that is not a
// multiple of 8 and starts from a 32-bit picture.
void Jpegs()
{
    if (auto small = EncodeJpeg(Gradient(8, 8, 24), 90))
        Put("fuzz_jpeg", "8x8.jpg", *small);
    if (auto odd = EncodeJpeg(Gradient(17, 5, 32), 50))
        Put("fuzz_jpeg", "17x5.jpg", *odd);
}

// The same table object is serialized twice, once with the built-in pair and once after Clear, so
// the second file holds no curves.
void Shapes()
{
    CurveTable curves;
    InstallBuiltInCurves(curves);
    Put("fuzz_shapes", "built-in.puz", SerializeShapes(curves));
    curves.Clear();
    Put("fuzz_shapes", "empty.puz", SerializeShapes(curves));
}

// Each of the three targets reads saved game files, so every one gets the same pair, one made with
// SmallSavedGame(true) and one with SmallSavedGame(false).
void SavedGames()
{
    const Bytes full = SerializeSavedGame(testing::SmallSavedGame(true));
    const Bytes plain = SerializeSavedGame(testing::SmallSavedGame(false));
    for (const char* target : {"fuzz_saved_game", "fuzz_saved_game_header", "fuzz_thumbnail"}) {
        Put(target, "small-with-pictures.ppl", full);
        Put(target, "small.ppl", plain);
    }
}

// The second package reuses the sample after its entries and contents are emptied and runFlag is
// cleared; a build that fails writes no file.
void Packages()
{
    setup::testing::SamplePackage sample;
    if (auto built = sample.build())
        Put("fuzz_package", "sample.mvs", *built);
    sample.description.entries.clear();
    sample.contents.clear();
    sample.description.runFlag = false;
    if (auto built = sample.build())
        Put("fuzz_package", "empty.mvs", *built);
}

// The values go through set and format, so the quotes, backslashes and line break in the third
// value are written in the writer's own form; mixed.reg is plain text with a comment, a CRLF line
// ending, a line with no name and value, and a name given twice.
void Registry()
{
    RegistryText text;
    text.set("Spielername", "Anna");
    text.set("Hintergrundfarbe", "12632256");
    text.set("Pfad", "C:\\Bilder\\\"Motiv\".jpg\nzweite Zeile");
    Put("fuzz_registry", "values.reg", Text(text.format()));
    Put("fuzz_registry", "mixed.reg", Text("; a comment\n\"a\"=\"1\"\r\nbroken line\n\"a\"=\"2\"\n"));
}

}  // namespace

// Anything but exactly one argument prints the usage and ends with status 2, before any file is
// written.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz-seeds FOLDER\n");
        return 2;
    }
    Root = argv[1];
    Bitmaps();
    Jpegs();
    Shapes();
    SavedGames();
    Packages();
    Registry();
    return 0;
}
