/*
 * Renders the two panel widgets and checks their pixels. TTexturpanel tiles an image over its
 * area, with neighbouring tiles overlapping by one pixel. It can also take a larger tile for scale
 * 2, a frame whose width is clamped, and a caption. positionTexture makes every texture pixel
 * encode its own coordinates, so each probed colour tells which tile pixel landed there. TmvPanel
 * either leaves painting to its onPaint signal or draws a bevel itself, depending on zeichnen.
 */
#include "widgets/TTexturpanel.h"
#include "widgets/TmvPanel.h"

#include "WidgetTest.h"

#include <QPainter>

using tesselino::TmvPanel;
using tesselino::TTexturpanel;
using namespace tesselino::test;

namespace {

class PanelTest : public WidgetTest {};

// A texture whose every pixel tells its own position: red = x, green = y.
QImage positionTexture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x, y, 0x55));
    return image;
}

TEST_F(PanelTest, TilesOverlapByOnePixel)
{
    // Origins step by tile size minus one and run up to and including the extent. So 620 with
    // 100-pixel tiles gives 0, 99, … 594, and 3 with 2-pixel tiles gives 0, 1, 2, 3.
    EXPECT_EQ(TTexturpanel::tileOrigins(620, 100), (QList<int>{0, 99, 198, 297, 396, 495, 594}));
    EXPECT_EQ(TTexturpanel::tileOrigins(41, 100), (QList<int>{0}));
    EXPECT_EQ(TTexturpanel::tileOrigins(3, 2), (QList<int>{0, 1, 2, 3}));
    // A one-pixel tile would step by zero, and no origins are returned.
    EXPECT_TRUE(TTexturpanel::tileOrigins(50, 1).isEmpty());

    TTexturpanel panel;
    panel.resize(620, 41);
    panel.setTexturbild(positionTexture(100, 100));
    const QImage image = panel.render();
    EXPECT_EQ(rgbAt(image, 98, 5), 0x620555u);  // end of the first tile, overwritten...
    EXPECT_EQ(rgbAt(image, 99, 5), 0x000555u);  // ...the second starts one pixel early
    // 0x28 = 40 is the last row of the 41-high panel, taken from column 0 of the seventh tile at
    // 594.
    EXPECT_EQ(rgbAt(image, 594, 40), 0x002855u);
    // 0x19 = 25 is 619 - 594, the last visible column of the seventh tile. The rest of that tile
    // lies outside the panel.
    EXPECT_EQ(rgbAt(image, 619, 0), 0x190055u);
}

// At scale 2 the large tile's own pixels fill the device pixels, laid at the
// plain tile's places (198 device pixels apart, overlapping by two).
TEST_F(PanelTest, AtScaleTwoTheLargeTileIsLaidAtThePlainTilesPlaces)
{
    TTexturpanel panel;
    panel.resize(300, 41);
    panel.setTexturbild(positionTexture(100, 100));
    panel.setTexturbild2x(positionTexture(200, 200));
    const QImage image = panel.render(2);
    // 300 x 41 logical pixels at scale 2 give a 600 x 82 device image tagged with ratio 2.
    ASSERT_EQ(image.size(), QSize(600, 82));
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    EXPECT_EQ(rgbAt(image, 1, 3), 0x010355u);
    // 0xC5 = 197 and 0x51 = 81, so this is the large tile's own pixel at device (197, 81), not an
    // enlarged plain pixel.
    EXPECT_EQ(rgbAt(image, 197, 81), 0xC55155u);
    EXPECT_EQ(rgbAt(image, 198, 5), 0x000555u);  // the second tile starts two device pixels early
    EXPECT_EQ(rgbAt(image, 599, 0), 0x050055u);  // the fourth tile, at 594

    // Without a large tile the plain one is enlarged; scale 1 is as before.
    TTexturpanel plain;
    plain.resize(300, 41);
    plain.setTexturbild(positionTexture(100, 100));
    EXPECT_EQ(plain.render(2).size(), QSize(600, 82));
    // At scale 1 the large tile is not used, so both panels render alike.
    EXPECT_EQ(panel.render(1), plain.render(1));
}

TEST_F(PanelTest, FrameWidthIsKeptInRange)
{
    TTexturpanel panel;
    EXPECT_EQ(panel.randdicke(), 1);
    // Anything outside 1 to 30 resets the width to 1 instead of keeping the earlier 7.
    for (int bad : {0, -3, 31}) {
        panel.setRanddicke(7);
        panel.setRanddicke(bad);
        EXPECT_EQ(panel.randdicke(), 1) << bad;
    }
    panel.setRanddicke(30);
    EXPECT_EQ(panel.randdicke(), 30);
}

TEST_F(PanelTest, FrameAndCaptionAreDrawnOnlyWhenAsked)
{
    TTexturpanel panel;
    panel.resize(60, 30);
    QImage plain(8, 8, QImage::Format_RGB32);
    plain.fill(qRgb(10, 20, 30));
    panel.setTexturbild(plain);
    QImage image = panel.render();
    // Without a frame or caption, every pixel is the texture colour.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(rgbAt(image, x, y), 0x0A141Eu) << x << "," << y;

    panel.setRand(true);
    panel.setRandFarbe(QColor(255, 0, 0));
    image = panel.render();
    // The frame covers the outer ring, corners included. At the default width of 1, pixel (1, 1)
    // is already texture.
    EXPECT_EQ(rgbAt(image, 0, 0), 0xFF0000u);
    EXPECT_EQ(rgbAt(image, 59, 29), 0xFF0000u);
    EXPECT_EQ(rgbAt(image, 1, 1), 0x0A141Eu);

    panel.setCaption(QStringLiteral("X"));
    image = panel.render();
    bool textSeen = false;
    // The caption's exact pixels depend on the font, so the test only looks for any change in the
    // centre region.
    for (int y = 5; y < 25; ++y)
        for (int x = 20; x < 40; ++x)
            textSeen |= rgbAt(image, x, y) != 0x0A141Eu;
    EXPECT_TRUE(textSeen);
}

TEST_F(PanelTest, PanelWithoutPaintingLeavesItsAreaToTheOwner)
{
    TmvPanel panel;
    // By default the panel paints nothing of its own and is marked opaque, so whatever fills its
    // area comes from onPaint.
    EXPECT_FALSE(panel.zeichnen());
    EXPECT_TRUE(panel.testAttribute(Qt::WA_OpaquePaintEvent));
    panel.resize(40, 20);
    int calls = 0;
    QObject::connect(&panel, &TmvPanel::onPaint, [&](TmvPanel* sender, QPainter& painter) {
        EXPECT_EQ(sender, &panel);
        painter.fillRect(0, 0, 40, 20, QColor(1, 2, 3));
        ++calls;
    });
    // grab triggers one paint, and the handler's fill is what appears.
    EXPECT_EQ(rgbAt(panel.grab().toImage(), 10, 10), 0x010203u);
    EXPECT_EQ(calls, 1);

    panel.setZeichnen(true);
    panel.setCaption(QStringLiteral("Panel"));
    const QImage image = panel.grab().toImage();
    // With zeichnen on, onPaint is no longer emitted. The panel draws a bevel instead: a light top
    // row, a dark bottom row and the window colour inside.
    EXPECT_EQ(calls, 1);
    // The mask drops the alpha byte, matching the 24-bit values that rgbAt results are compared
    // with elsewhere.
    EXPECT_EQ(rgbAt(image, 20, 1), panel.palette().color(QPalette::Window).rgb() & 0xFFFFFFu);
    EXPECT_EQ(rgbAt(image, 20, 0), panel.palette().color(QPalette::Light).rgb() & 0xFFFFFFu);
    EXPECT_EQ(rgbAt(image, 20, 19), panel.palette().color(QPalette::Dark).rgb() & 0xFFFFFFu);
    saveScreenshot(panel, QStringLiteral("TmvPanel_Zeichnen"));
}

TEST_F(PanelTest, LooksRightOnScreen)
{
    // Screenshot only, with no pixel checks, to view frame width 3 with a caption.
    TTexturpanel panel;
    panel.resize(300, 41);
    panel.setTexturbild(positionTexture(100, 100));
    panel.setRand(true);
    panel.setRanddicke(3);
    panel.setCaption(QStringLiteral("Texturpanel"));
    saveScreenshot(panel, QStringLiteral("TTexturpanel"));
}

}  // namespace
