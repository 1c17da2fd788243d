/*
 * Checks that LoadPicture picks its reader from the file's last extension, matched without regard
 * to case, and never from the bytes, and how each reader reports failure. A bitmap must come back
 * pixel for pixel, a JPEG only at its size. A broken bitmap still yields a picture, but of size 0
 * x 0, while a broken JPEG, a wrong extension or a missing file yields none, each with an error
 * text.
 */
#include "game/engine/LoadPicture.h"

#include "platform/BitmapFile.h"
#include "platform/JpegFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace tesselino;
using tesselino::testing::TempFolder;

namespace {

// One differing corner pixel on a flat fill, so a bitmap read with its rows or columns flipped
// would no longer compare equal.
Picture Sample()
{
    Picture p(6, 4, 24);
    p.fill(0x336699);
    p.setPixel(5, 3, 0xFF0000);
    return p;
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // any test reads the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(LoadPicture, ChoosesTheReaderByExtensionIgnoringCase)
{
    TempFolder folder;
    const auto bmp = WriteBitmap(Sample());
    const auto jpg = EncodeJpeg(Sample()).value();
    for (const char* name : {"a.bmp", "b.BMP", "c.BmP"})
        WriteBytes(folder / name, bmp);
    for (const char* name : {"d.jpg", "e.JPG", "f.jPg", "g.jpeg", "h.JPEG", "i.png", "j", "k.bmp.txt"})
        WriteBytes(folder / name, jpg);

    for (const char* name : {"a.bmp", "b.BMP", "c.BmP"}) {
        auto picture = LoadPicture(folder / name);
        ASSERT_TRUE(picture.has_value()) << name;
        EXPECT_EQ(*picture, Sample());
    }
    // JPEG is lossy, so only the size is compared here, not the pixels.
    for (const char* name : {"d.jpg", "e.JPG", "f.jPg"}) {
        auto picture = LoadPicture(folder / name);
        ASSERT_TRUE(picture.has_value()) << name;
        EXPECT_EQ(picture->width(), 6);
        EXPECT_EQ(picture->height(), 4);
    }
    // Each of these holds valid JPEG bytes, yet each is refused with an error, so ".jpeg", ".png",
    // no extension and an inner ".bmp" never select a reader.
    for (const char* name : {"g.jpeg", "h.JPEG", "i.png", "j", "k.bmp.txt"}) {
        std::string error;
        EXPECT_FALSE(LoadPicture(folder / name, &error).has_value()) << name;
        EXPECT_FALSE(error.empty());
    }
}

TEST(LoadPicture, ABadBitmapGivesAnEmptyPictureAndABadJpegNone)
{
    TempFolder folder;
    WriteBytes(folder / "kaputt.bmp", {'B', 'M', 1, 2, 3});
    WriteBytes(folder / "kaputt.jpg", {0xFF, 0xD8, 0xFF, 0x00});
    WriteBytes(folder / "bitmap.jpg", WriteBitmap(Sample()));

    std::string error;
    // A broken bitmap still gives a value, a 0 x 0 picture, and sets the error text.
    auto bad = LoadPicture(folder / "kaputt.bmp", &error);
    ASSERT_TRUE(bad.has_value());
    EXPECT_EQ(bad->width(), 0);
    EXPECT_EQ(bad->height(), 0);
    EXPECT_NE(error.find("bitmap"), std::string::npos) << error;

    EXPECT_FALSE(LoadPicture(folder / "kaputt.jpg", &error).has_value());
    EXPECT_NE(error.find("JPEG"), std::string::npos) << error;
    // Bitmap bytes under a ".jpg" name fail, so the name alone decides which reader runs.
    EXPECT_FALSE(LoadPicture(folder / "bitmap.jpg").has_value());

    for (const char* missing : {"fehlt.bmp", "fehlt.jpg"}) {
        EXPECT_FALSE(LoadPicture(folder / missing, &error).has_value()) << missing;
        EXPECT_NE(error.find("does not exist"), std::string::npos);
    }
}
