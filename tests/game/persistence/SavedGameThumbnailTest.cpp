/*
 * Checks thumbnails made from serialized saved-game bytes. The embedded motif is preferred and
 * scaled so its longer side equals the asked size. The stored preview is used when no motif is
 * embedded, and the maker refuses bytes that hold neither picture, cut or foreign bytes, and sizes
 * out of range. A last test checks that the PNG encoder's output decodes back to the same picture.
 */
#include "game/persistence/SavedGameThumbnail.h"

#include <gtest/gtest.h>

#include "SmallSavedGame.h"
#include "platform/BitmapFile.h"
#include "platform/EncodePng.h"
#include "platform/PngFile.h"

namespace tesselino {
namespace {

using testing::SmallSavedGame;

// Builds the small game without pictures, embeds a solid 24-bit motif of the given size and
// serializes it, so only the motif decides what the thumbnail shows.
std::vector<std::uint8_t> WithMotif(int width, int height)
{
    SavedGameFile game = SmallSavedGame(false);
    Picture motif(width, height, 24);
    motif.fill(0x3366CC);
    game.Motif = WriteBitmap(motif, 24);
    return SerializeSavedGame(game);
}

TEST(SavedGameThumbnail, ShowsTheEmbeddedMotifWithItsLongerSideAtTheAskedSize)
{
    // 400 x 300 at 128 gives 128 x 96; 30 x 60 at 256 gives 256 / 60 scale, so 128 x 256; 1600 x 1
    // at 64 keeps its height at 1 instead of rounding to 0.
    const struct {
        int width, height, size, expectWidth, expectHeight;
    } cases[] = {
        {400, 300, 128, 128, 96},  // shrunk
        {30, 60, 256, 128, 256},   // enlarged
        {1600, 1, 64, 64, 1},      // a line stays a line
    };
    for (const auto& c : cases) {
        auto thumbnail = MakeSavedGameThumbnail(WithMotif(c.width, c.height), c.size);
        ASSERT_TRUE(thumbnail) << thumbnail.error().message;
        EXPECT_EQ(thumbnail->width(), c.expectWidth) << c.width << "x" << c.height;
        EXPECT_EQ(thumbnail->height(), c.expectHeight) << c.width << "x" << c.height;
        // The centre pixel must keep the motif's fill colour after scaling.
        EXPECT_EQ(thumbnail->pixel(c.expectWidth / 2, c.expectHeight / 2), 0x3366CCu);
    }
}

TEST(SavedGameThumbnail, TakesThePreviewWhenTheMotifIsNotEmbedded)
{
    SavedGameFile game = SmallSavedGame(false);
    Picture preview(100, 100, 32);
    preview.fill(0xFFFFFF);
    // A green band on rows 40 to 59 of 100 doubles to rows 80 to 119 at size 200, so row 100 is
    // green and row 10 is white.
    for (int y = 40; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            preview.setPixel(x, y, 0x00AA00);
    game.Preview = WriteBitmap(preview, 32);
    auto thumbnail = MakeSavedGameThumbnail(SerializeSavedGame(game), 200);
    ASSERT_TRUE(thumbnail) << thumbnail.error().message;
    EXPECT_EQ(thumbnail->width(), 200);
    EXPECT_EQ(thumbnail->pixel(100, 100), 0x00AA00u);
    EXPECT_EQ(thumbnail->pixel(100, 10), 0xFFFFFFu);
}

TEST(SavedGameThumbnail, RefusesWhatItCannotShowAndSizesOutOfRange)
{
    const std::vector<std::uint8_t> plain = SerializeSavedGame(SmallSavedGame(false));
    std::vector<std::uint8_t> cut = WithMotif(40, 40);
    // Halving the bytes cuts into the embedded motif, so it can no longer be read.
    cut.resize(cut.size() / 2);
    const std::vector<std::uint8_t> text = {'h', 'a', 'l', 'l', 'o'};
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int size;
    } cases[] = {
        {"neither motif nor preview", plain, 128},
        {"cut short", cut, 128},
        {"no saved game", text, 128},
        {"size 0", WithMotif(40, 40), 0},
        {"size 4096", WithMotif(40, 40), 4096},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(MakeSavedGameThumbnail(c.bytes, c.size)) << c.name;
}

TEST(EncodePng, WritesAPictureThePngReaderGivesBack)
{
    Picture picture(5, 3, 32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.setPixel(x, y, static_cast<std::uint32_t>(x * 50 << 16 | y * 100 << 8 | 7));
    auto png = EncodePng(picture);
    ASSERT_TRUE(png) << png.error().message;
    auto back = DecodePng(*png);
    ASSERT_TRUE(back) << back.error().message;
    // The source is 32-bit; converting it to 24 bits before the comparison means the decoder is
    // expected to return 24-bit pixels with the same colours.
    picture.convertTo(24);
    EXPECT_EQ(back->picture, picture);
}

}  // namespace
}  // namespace tesselino
