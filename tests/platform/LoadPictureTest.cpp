/*
 * Tests LoadPicture against files written by ImageMagick's convert. Every format should load by
 * its content into a 24-bit picture of the right size, with its four coloured quarters in place.
 * EXIF orientations are undone, big pictures are halved to fit, embedded ICC profiles and PNG
 * gamma or chromaticity chunks are converted to sRGB, and transparency is blended over white.
 * Failures report a kind and a non-empty message. The pictures come from Quarters' arguments and
 * are checked by sampling the middle of each quarter, within a per-channel tolerance measured by
 * Distance.
 */
#include "platform/LoadPicture.h"

#include "support/FileContents.h"
#include "support/ImageMagick.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace tesselino;
using tesselino::testing::AddExifOrientation;
using tesselino::testing::Convert;
using tesselino::testing::TempFolder;

namespace {

// Colours are 0xRRGGBB, matching how the tests unpack pixel() with shifts of 0, 8 and 16.
constexpr std::uint32_t kRed = 0xFF0000, kLime = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00;

// Four coloured quarters, as the picture is meant to be seen: red, lime on
// top, blue, yellow below. Whatever happens to it on the way, sampling the
// middle of each quarter tells whether it stands upright and unmirrored.
std::vector<std::string> Quarters(int width, int height)
{
    // Each quarter is half the size in each direction, so 64 x 48 gives quarters of 32 x 24. An
    // odd side would lose its last column or row.
    const std::string w = std::to_string(width / 2), h = std::to_string(height / 2);
    // +append joins the two canvases of each row side by side. The parentheses build the second
    // row on its own, and -append then stacks the two rows.
    return {"-size",     w + "x" + h, "xc:red",    "xc:lime", "+append", "(",      "-size",
            w + "x" + h, "xc:blue",   "xc:yellow", "+append", ")",       "-append"};
}

// Returns the largest absolute difference over the three low bytes, ignoring any top byte. For
// example, 0xFF0000 against 0xF00810 differs by 15, 8 and 16 per channel, so the result is 16.
int Distance(std::uint32_t a, std::uint32_t b)
{
    int worst = 0;
    for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

// For 64 x 48, the samples are at (16,12), (48,12), (16,36) and (48,36): the middles of the
// quarters, away from edges blurred by lossy codecs or scaling.
void ExpectQuarters(const Picture& p, int tolerance)
{
    const int w = p.width(), h = p.height();
    EXPECT_LE(Distance(p.pixel(w / 4, h / 4), kRed), tolerance) << "top left";
    EXPECT_LE(Distance(p.pixel(3 * w / 4, h / 4), kLime), tolerance) << "top right";
    EXPECT_LE(Distance(p.pixel(w / 4, 3 * h / 4), kBlue), tolerance) << "bottom left";
    EXPECT_LE(Distance(p.pixel(3 * w / 4, 3 * h / 4), kYellow), tolerance) << "bottom right";
}

// a is taken by value and returned, so calls can nest without changing their arguments.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// SetUp skips every test of this fixture when convert cannot run. Each test gets a fresh
// TempFolder.
class LoadPictureFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!Convert({"-version"}))
            GTEST_SKIP() << "ImageMagick's convert is not installed";
    }
    TempFolder folder;
};

}  // namespace

TEST_F(LoadPictureFiles, EveryFormatLoadsByContentAndByName)
{
    const struct {
        const char* name;
        std::vector<std::string> options;  // between the picture and the file name
        // This is the largest allowed per-channel Distance: 0 for lossless formats, 24 to 40 for
        // lossy ones.
        int tolerance;
    } cases[] = {
        {"bild.jpg", {"-quality", "95"}, 24},
        {"bild.JPEG", {}, 40},
        {"JPEG:bild.jpe", {}, 40},
        {"JPEG:bild.jfif", {}, 40},
        {"bild.png", {}, 0},
        {"PNG8:palette.png", {}, 0},
        {"PNG48:tief.png", {"-depth", "16"}, 0},
        {"zeilensprung.png", {"-interlace", "PNG"}, 0},
        {"verlustfrei.webp", {"-define", "webp:lossless=true"}, 0},
        {"foto.webp", {"-quality", "90"}, 40},
        {"foto.heic", {"-quality", "90"}, 40},
        {"foto.avif", {"-quality", "90"}, 40},
        {"BMP3:alt.bmp", {}, 0},
        {"BMP3:lauflaenge.bmp", {"-colors", "8", "-compress", "RLE"}, 0},
        {"BMP3:vierbit.bmp", {"-colors", "4", "-depth", "4", "-compress", "RLE"}, 0},
        {"PNG:png-als.jpg", {}, 0},  // the content decides, not the name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A "FORMAT:" prefix picks convert's encoder. The file on disk is named after the colon.
        std::string target = c.name;
        // Without a colon, find returns npos and npos + 1 wraps to 0, so substr keeps the whole
        // name.
        const std::string file = folder / target.substr(target.find(':') + 1);
        // The prefix is put back in front of the full path, as in "PNG:" followed by the folder
        // path and png-als.jpg.
        ASSERT_TRUE(Convert(
            Joined(Joined(Quarters(64, 48), c.options),
                   {target.find(':') != std::string::npos ? target.substr(0, target.find(':') + 1) + file : file})));
        const auto loaded = LoadPicture(file);
        ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
        EXPECT_EQ(loaded->picture.width(), 64);
        EXPECT_EQ(loaded->picture.height(), 48);
        // Even the 16-bit PNG, the palette PNG and the 4-bit RLE bitmap must come out at 24 bits
        // per pixel.
        EXPECT_EQ(loaded->picture.bitsPerPixel(), 24);
        EXPECT_EQ(loaded->original, (PictureSize{64, 48}));
        // At 64 x 48, the test expects no scaling.
        EXPECT_FALSE(loaded->scaled());
        ExpectQuarters(loaded->picture, c.tolerance);
    }
}

TEST_F(LoadPictureFiles, EveryOrientationStandsUprightInJpegPngAndWebp)
{
    // What a camera stores for each orientation: the shown picture turned back.
    const std::vector<std::string> storedAs[] = {
        {},
        {"-flop"},
        {"-rotate", "180"},
        {"-flip"},
        {"-transpose"},
        {"-rotate", "-90"},
        {"-transverse"},
        {"-rotate", "90"},
    };
    for (const char* ext : {"jpg", "png", "webp"}) {
        for (int orientation = 1; orientation <= 8; ++orientation) {
            SCOPED_TRACE(std::string(ext) + " orientation " + std::to_string(orientation));
            const std::string file = folder / ("gedreht" + std::to_string(orientation) + "." + ext);
            // Orientations run from 1 to 8, hence the index orientation - 1.
            std::vector<std::string> args = Joined(Quarters(64, 48), storedAs[orientation - 1]);
            if (std::string(ext) == "webp")
                args.insert(args.end(), {"-define", "webp:lossless=true"});
            ASSERT_TRUE(Convert(Joined(args, {file})));
            // The tag is added after convert writes the file, so the stored pixels and the tag
            // describe the same picture.
            ASSERT_TRUE(AddExifOrientation(file, orientation));
            const auto loaded = LoadPicture(file);
            ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
            EXPECT_EQ(loaded->original, (PictureSize{64, 48}));
            // Orientations 5 to 8 store a 48 x 64 picture, so a width of 64 shows the loader
            // swapped the sides back.
            EXPECT_EQ(loaded->picture.width(), 64);
            ExpectQuarters(loaded->picture, 40);
        }
    }
}

TEST_F(LoadPictureFiles, ABigPortraitPhotoIsShrunkUprightToFit)
{
    // A phone photo: stored 2400 x 1800 lying on its side, tagged to be turned
    // a quarter clockwise; seen as 1800 x 2400.
    const std::string jpeg = folder / "hochkant.jpg";
    // Built upright at 1800 x 2400, then turned a quarter counter-clockwise, so it is stored as
    // 2400 x 1800.
    ASSERT_TRUE(Convert(Joined(Quarters(1800, 2400), {"-rotate", "-90", "-quality", "90", jpeg})));
    ASSERT_TRUE(AddExifOrientation(jpeg, 6));
    const std::string png = folder / "riesig.png";
    ASSERT_TRUE(Convert(Joined(Quarters(3200, 1000), {png})));
    // Both pictures are expected at exactly half their size in each direction, so their
    // proportions are kept.
    const struct {
        std::string file;
        PictureSize original, shown;
    } cases[] = {
        {jpeg, {1800, 2400}, {900, 1200}},
        {png, {3200, 1000}, {1600, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto loaded = LoadPicture(c.file);
        ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
        EXPECT_EQ(loaded->original, c.original);
        EXPECT_EQ((PictureSize{loaded->picture.width(), loaded->picture.height()}), c.shown);
        EXPECT_TRUE(loaded->scaled());
        ExpectQuarters(loaded->picture, 24);
    }
    // Loading again gives exactly the same pixels (a saved game relies on it).
    EXPECT_EQ(LoadPicture(jpeg)->picture, LoadPicture(jpeg)->picture);
    // A box of 0 x 0 keeps the picture's own size.
    EXPECT_EQ(LoadPicture(png, {})->picture.width(), 3200);
}

TEST_F(LoadPictureFiles, AnEmbeddedProfileIsConvertedToSrgb)
{
    // A wide-gamut profile: the same numbers mean a more saturated colour, so
    // in sRGB they come out different. ImageMagick's own conversion says how.
    const std::string profile = "/usr/share/color/icc/ghostscript/rommrgb.icc";
    const std::string srgb = "/usr/share/color/icc/ghostscript/srgb.icc";
    if (!std::filesystem::exists(profile) || !std::filesystem::exists(srgb))
        GTEST_SKIP() << "no ICC profiles on this machine";
    const std::string expected = folder / "erwartet.png";
    // Assigns the wide-gamut profile, converts to sRGB, then strips all profiles (+profile "*").
    // This leaves plain sRGB numbers in erwartet.png to compare against.
    ASSERT_TRUE(Convert(
        {"-size", "16x16", "xc:rgb(60,120,200)", "-profile", profile, "-profile", srgb, "+profile", "*", expected}));
    const std::uint32_t want = LoadPicture(expected)->picture.pixel(8, 8);
    // 0x3C78C8 is rgb(60,120,200) left unconverted.
    EXPECT_GT(Distance(want, 0x3C78C8), 10) << "the profile makes no difference";
    for (const char* name : {"profil.jpg", "profil.png", "profil.webp"}) {
        SCOPED_TRACE(name);
        const std::string file = folder / name;
        // One command serves all three formats: -quality and the WebP define only affect the
        // formats they belong to. The canvas has no profile, so -profile embeds the wide-gamut
        // one, and the loader must do the conversion itself.
        ASSERT_TRUE(Convert({"-size", "16x16", "xc:rgb(60,120,200)", "-quality", "100", "-define", "webp:lossless=true",
                             "-profile", profile, file}));
        const auto loaded = LoadPicture(file);
        ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
        EXPECT_LE(Distance(loaded->picture.pixel(8, 8), want), 4);
    }
}

// A PNG of one grey with only the chunks given here besides its pixels:
// each a name and its data, put in after the header.
std::string GreyPng(TempFolder& folder, const std::string& name, int grey,
                    const std::vector<std::pair<std::string, tesselino::testing::Bytes>>& chunks)
{
    using namespace tesselino::testing::imagemagick_detail;
    const std::string file = folder / name;
    const std::string colour =
        "rgb(" + std::to_string(grey) + "," + std::to_string(grey) + "," + std::to_string(grey) + ")";
    // Excluding these chunks keeps convert's own colour information out of the file, so only the
    // chunks given here can change the result. PNG24 forces 8-bit RGB.
    EXPECT_TRUE(Convert({"-size", "8x8", "xc:" + colour, "-define",
                         "png:exclude-chunk=bKGD,cHRM,EXIF,gAMA,iCCP,iTXt,sRGB,tEXt,zCCP,zTXt,date", "PNG24:" + file}));
    auto bytes = tesselino::testing::ReadAll(file);
    // IHDR takes 25 bytes: length, type, 13 bytes of data and a CRC. Inserting right after it puts
    // the new chunks before IDAT, where colour chunks belong.
    std::size_t at = 8 + 25;  // signature, IHDR
    for (const auto& [type, data] : chunks) {
        tesselino::testing::Bytes chunk;
        Append32Be(chunk, static_cast<std::uint32_t>(data.size()));
        chunk.insert(chunk.end(), type.begin(), type.end());
        chunk.insert(chunk.end(), data.begin(), data.end());
        // The CRC covers type and data but not the length field, hence the skipped first 4 bytes.
        Append32Be(chunk, Crc32(chunk.data() + 4, chunk.size() - 4));
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), chunk.begin(), chunk.end());
        // at moves past each inserted chunk, so the chunks keep the order they are given in.
        at += chunk.size();
    }
    tesselino::testing::WriteAll(file, bytes);
    return file;
}

// Each value becomes four bytes, most significant first, as PNG stores its numbers.
tesselino::testing::Bytes BigEndian(std::initializer_list<std::uint32_t> values)
{
    tesselino::testing::Bytes out;
    for (std::uint32_t v : values)
        tesselino::testing::imagemagick_detail::Append32Be(out, v);
    return out;
}

TEST_F(LoadPictureFiles, AStatedGammaWithoutSrgbOrProfileIsConvertedToSrgb)
{
    // 64 of 255 stored linearly is 25 % of the light, which sRGB writes as 137;
    // stored with gamma 1.8 it is 8.3 %, sRGB 80. 1/2.2 is taken as sRGB.
    const auto gama = [](double encoding) {
        // gAMA stores the encoding exponent times 100000, rounded. For 1/2.2 that is 45454.5 +
        // 0.5, truncated to 45455.
        return std::pair<std::string, tesselino::testing::Bytes>{
            "gAMA", BigEndian({static_cast<std::uint32_t>(encoding * 100000 + 0.5)})};
    };
    // An sRGB chunk holds a single byte, the rendering intent, here 0.
    const std::pair<std::string, tesselino::testing::Bytes> srgb{"sRGB", {0}};
    // Wide primaries (Adobe RGB's): a saturated red is redder than sRGB can show.
    const std::pair<std::string, tesselino::testing::Bytes> wide{
        "cHRM", BigEndian({31270, 32900, 64000, 33000, 21000, 71000, 15000, 6000})};
    const struct {
        const char* name;
        std::vector<std::pair<std::string, tesselino::testing::Bytes>> chunks;
        int expected;
    } cases[] = {
        {"linear.png", {gama(1.0)}, 137},
        {"gamma18.png", {gama(1 / 1.8)}, 80},
        {"gamma22.png", {gama(1 / 2.2)}, 64},
        {"srgb-gewinnt.png", {srgb, gama(1.0)}, 64},
        {"ohne.png", {}, 64},
        {"grau-primaer.png", {gama(1 / 2.2), wide}, 64},  // grey stays grey
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto loaded = LoadPicture(GreyPng(folder, c.name, 64, c.chunks));
        ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
        const std::uint32_t p = loaded->picture.pixel(4, 4);
        // All three channels must land within 2 of the expected grey.
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int((p >> shift) & 0xFF), c.expected, 2);
    }
}

TEST_F(LoadPictureFiles, TransparencyIsBlendedOverWhite)
{
    // PNG32 forces an alpha channel. WebP keeps alpha on its own.
    for (const char* name : {"PNG32:halb.png", "halb.webp"}) {
        SCOPED_TRACE(name);
        std::string target = name;
        const std::string file = folder / target.substr(target.find(':') + 1);
        const std::string prefix = target.find(':') != std::string::npos ? target.substr(0, target.find(':') + 1) : "";
        // Half-transparent black over white is 0.5 x 255 = 127.5, which is why 0x808080 is
        // expected, give or take 8.
        ASSERT_TRUE(Convert(
            {"-size", "8x8", "xc:rgba(0,0,0,0.5)", "-quality", "100", "-define", "webp:lossless=true", prefix + file}));
        const auto loaded = LoadPicture(file);
        ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
        EXPECT_LE(Distance(loaded->picture.pixel(4, 4), 0x808080), 8);
    }
}

TEST_F(LoadPictureFiles, FailuresSayWhy)
{
    const std::string text = folder / "notiz.txt";
    // The same five bytes are written under a .txt and a .png name, and different kinds are
    // expected for each.
    tesselino::testing::WriteAll(text, {'h', 'a', 'l', 'l', 'o'});
    const std::string fakePng = folder / "kaputt.png";
    tesselino::testing::WriteAll(fakePng, {'h', 'a', 'l', 'l', 'o'});
    const std::string cut = folder / "halb.png";
    ASSERT_TRUE(Convert(Joined(Quarters(64, 48), {cut})));
    auto bytes = tesselino::testing::ReadAll(cut);
    // Cutting the file in half drops its end, including IEND.
    bytes.resize(bytes.size() / 2);
    tesselino::testing::WriteAll(cut, bytes);
    // A bitmap claiming 40000 pixels a side.
    const std::string huge = folder / "riesig.bmp";
    ASSERT_TRUE(Convert({"-size", "4x4", "xc:red", "BMP3:" + huge}));
    bytes = tesselino::testing::ReadAll(huge);
    // A BMP's width is a little-endian 32-bit field at offset 18, after the 14-byte file header
    // and the 4-byte size of the info header.
    bytes[18] = 0x40, bytes[19] = 0x9C;  // width 40000
    tesselino::testing::WriteAll(huge, bytes);

    const struct {
        std::string path;
        Problem::Kind kind;
    } cases[] = {
        {folder / "fehlt.jpg", Problem::Kind::NotFound},
        {text, Problem::Kind::Unsupported},
        {fakePng, Problem::Kind::InvalidInput},
        {cut, Problem::Kind::Incomplete},
        {huge, Problem::Kind::TooLarge},
        {folder.path().string(), Problem::Kind::InvalidInput},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto loaded = LoadPicture(c.path);
        ASSERT_FALSE(loaded.has_value());
        EXPECT_EQ(loaded.error().kind, c.kind) << loaded.error().message;
        // Every failure must also carry a non-empty message, not just the right kind.
        EXPECT_FALSE(loaded.error().message.empty());
    }
}
