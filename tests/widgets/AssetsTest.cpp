// The committed pictures: present, of the sizes the windows expect, and
// fit for how they are used.
#include "platform/LoadPicture.h"

#include "WidgetTest.h"

#include <QFileInfo>

using namespace tesselino::test;

namespace {

// The folder is joined as a string literal at compile time, so the tests read the pictures in the
// source tree rather than installed copies.
QString asset(const char* name)
{
    return QStringLiteral(TESSELINO_SOURCE_DIR "/assets/") + QString::fromLatin1(name);
}

class AssetsTest : public WidgetTest {};

TEST_F(AssetsTest, PicturesHaveTheirSizesAndLoadThroughTheCore)
{
    // Expected width and height in pixels of one asset.
    struct Case {
        const char* name;
        int width, height;
    };
    const Case cases[] = {{"katze.jpg", 800, 600},
                          {"textur1.jpg", 256, 256},
                          {"stein3.bmp", 100, 100},
                          {"warten.bmp", 1600, 60},
                          {"ueber1.jpg", 158, 197},
                          {"ueber2.jpg", 100, 61},
                          // for displays of scale 2
                          {"stein3@2x.bmp", 200, 200},
                          {"warten@2x.bmp", 3200, 120},
                          {"ueber1@2x.jpg", 316, 394},
                          {"ueber2@2x.jpg", 200, 122}};
    for (const Case& c : cases) {
        // Loading through the game's own LoadPicture checks that each file decodes there as well,
        // not only in Qt.
        const auto picture = tesselino::LoadPicture(asset(c.name).toStdString(), {});
        ASSERT_TRUE(picture) << c.name << ": " << picture.error().message;
        EXPECT_EQ(picture->picture.width(), c.width) << c.name;
        EXPECT_EQ(picture->picture.height(), c.height) << c.name;
    }
}

TEST_F(AssetsTest, StoneRepeatsWhereTheTexturePanelOverlapsItsTiles)
{
    // Tiles are laid 99 pixels apart: at scale 2, 198 device pixels.
    for (const int scale : {1, 2}) {
        const QImage stone(asset(scale == 1 ? "stein3.bmp" : "stein3@2x.bmp"));
        // The last size - period rows and columns must equal the first ones: at scale 1, column 99
        // equals column 0; at scale 2, columns 198 and 199 equal columns 0 and 1. Rows are checked
        // the same way.
        const int size = 100 * scale, period = 99 * scale;
        ASSERT_EQ(stone.size(), QSize(size, size));
        for (int i = 0; i < size; ++i)
            for (int edge = period; edge < size; ++edge) {
                EXPECT_EQ(stone.pixel(edge, i), stone.pixel(edge - period, i)) << scale << ": " << i;
                EXPECT_EQ(stone.pixel(i, edge), stone.pixel(i, edge - period)) << scale << ": " << i;
            }
    }
}

TEST_F(AssetsTest, ToolbarPicturesComeInPairsOnWhite)
{
    // Seven buttons, each with a normal and an _inaktiv picture at two scales, make 28 files.
    for (const char* button :
         {"neuesspiel", "spielladen", "spielspeichern", "kantendesigner", "optionen", "hilfe", "beenden"}) {
        for (const char* suffix : {"", "_inaktiv"}) {
            // Each also twice as large for displays of scale 2, the same drawing.
            QImage sizes[2];
            for (const int scale : {1, 2}) {
                const QString name = QStringLiteral("float_%1%2%3.bmp")
                                         .arg(QLatin1String(button), QLatin1String(suffix),
                                              scale == 1 ? QString() : QStringLiteral("@2x"));
                const QImage icon(asset(name.toLatin1().constData()));
                // Plain pictures are 32 x 16 and large ones 64 x 32; the top-left pixel must be
                // white, the colour treated as background.
                ASSERT_EQ(icon.size(), QSize(32, 16) * scale) << name.toStdString();
                EXPECT_EQ(icon.pixel(0, 0), qRgb(255, 255, 255)) << name.toStdString();
                int drawn = 0;
                for (int y = 0; y < icon.height(); ++y)
                    for (int x = 0; x < icon.width(); ++x)
                        drawn += icon.pixel(x, y) != qRgb(255, 255, 255);
                // More than 60 drawn (non-white) pixels at scale 1 and more than 240 at scale 2,
                // so no picture is empty.
                EXPECT_GT(drawn, 60 * scale * scale) << name.toStdString();
                sizes[scale - 1] = icon;
            }
            // Where the small picture is drawn, the large one is drawn too (in
            // nearly every 2 x 2 block), and not much of it lies elsewhere (its
            // finer shapes and rim).
            int both = 0, smallOnly = 0, largeOnly = 0;
            // Each plain pixel is compared with the 2 x 2 block it covers in the large picture.
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 32; ++x) {
                    const bool small = sizes[0].pixel(x, y) != qRgb(255, 255, 255);
                    int large = 0;
                    for (int j = 0; j < 2; ++j)
                        for (int i = 0; i < 2; ++i)
                            large += sizes[1].pixel(2 * x + i, 2 * y + j) != qRgb(255, 255, 255);
                    both += small && large > 0;
                    smallOnly += small && large == 0;
                    largeOnly += !small && large > 0;
                }
            // Pixels drawn only in the small picture may be at most 5% of those drawn in both, and
            // pixels drawn only in the large one at most a third of them.
            EXPECT_LE(smallOnly * 20, both) << button << suffix;
            EXPECT_LE(largeOnly * 3, both) << button << suffix;
        }
    }
}

// Read at a glance on the stone: most of each picture's pixels lie far from
// the stone's average colour, hovered or not.
TEST_F(AssetsTest, ToolbarPicturesStandOutOnTheStoneInBothStates)
{
    const QImage stone(asset("stein3.bmp"));
    ASSERT_FALSE(stone.isNull());
    // 64-bit sums keep the colour totals of the whole stone from overflowing before the division.
    long long r = 0, g = 0, b = 0;
    for (int y = 0; y < stone.height(); ++y)
        for (int x = 0; x < stone.width(); ++x) {
            const QRgb c = stone.pixel(x, y);
            r += qRed(c), g += qGreen(c), b += qBlue(c);
        }
    const int n = stone.width() * stone.height();
    const QColor average(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n));
    auto farFromStone = [&average](QRgb c) {
        const int dr = qRed(c) - average.red(), dg = qGreen(c) - average.green(), db = qBlue(c) - average.blue();
        // Squared distance in RGB, so a colour counts as far when it lies at least 80 from the
        // average (6400 = 80 * 80).
        return dr * dr + dg * dg + db * db >= 80 * 80;
    };

    for (const char* button :
         {"neuesspiel", "spielladen", "spielspeichern", "kantendesigner", "optionen", "hilfe", "beenden"}) {
        for (const QString& scaled : {QString(), QStringLiteral("@2x")}) {
            QImage states[2];
            for (int state = 0; state < 2; ++state) {
                const QString name = QStringLiteral("float_%1%2%3.bmp")
                                         .arg(QLatin1String(button), QLatin1String(state ? "_inaktiv" : ""), scaled);
                states[state] = QImage(asset(name.toLatin1().constData()));
                int drawn = 0;
                int apart = 0;
                for (int y = 0; y < states[state].height(); ++y)
                    for (int x = 0; x < states[state].width(); ++x) {
                        const QRgb c = states[state].pixel(x, y);
                        // White is background and is left out of both counts.
                        if (c == qRgb(255, 255, 255))
                            continue;
                        ++drawn;
                        apart += farFromStone(c);
                    }
                // At least 60% of the drawn pixels must be far from the stone's average colour.
                EXPECT_GE(apart * 10, drawn * 6) << name.toStdString() << ": " << apart << " of " << drawn;
            }
            int changed = 0;
            for (int y = 0; y < states[0].height(); ++y)
                for (int x = 0; x < states[0].width(); ++x)
                    changed += states[0].pixel(x, y) != states[1].pixel(x, y);
            // area is 1 for the plain pictures and 64 * 32 / (32 * 16) = 4 for the large ones, so
            // the threshold grows with the pixel count.
            const int area = states[0].width() * states[0].height() / (32 * 16);
            // The normal and _inaktiv pictures must differ in more than 40 pixels at plain size
            // (160 at @2x).
            EXPECT_GT(changed, 40 * area) << button << scaled.toStdString() << ": hovering must show";
        }
    }
}

}  // namespace
