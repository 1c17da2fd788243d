/*
 * Tests TLabel90, a vertical caption strip. It checks the defaults, the gradient of bands that
 * darkens toward black down the strip, and the flat fill when aniniation is off. It also checks
 * that the width follows the caption font and where the upward-reading caption lands for each
 * stil. render(height) returns the strip as an image, so most checks sample single pixels of it
 * with rgbAt.
 */
#include "widgets/TLabel90.h"

#include "widgets/KitFont.h"

#include "WidgetTest.h"

#include <QFontMetrics>

using tesselino::TLabel90;
using namespace tesselino::test;

namespace {

class TLabel90Test : public WidgetTest {};

TEST_F(TLabel90Test, StartsWithItsDefaults)
{
    TLabel90 label;
    EXPECT_EQ(label.size(), QSize(17, 17));
    EXPECT_EQ(label.captionFont().family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(label.captionFont().pointSize(), 24);
    EXPECT_EQ(label.fontColor(), QColor(192, 192, 192));
    EXPECT_EQ(label.bgColor(), QColor(128, 128, 128));
    EXPECT_EQ(label.stil(), TLabel90::Bottom);
    EXPECT_TRUE(label.aniniation());
    EXPECT_TRUE(label.caption().isEmpty());
}

TEST_F(TLabel90Test, GradientBandsFollowTheHeight)
{
    struct Case {
        int height, bands;
    };
    // Each case pairs a strip height with its expected number of bands; for example, 150 rows give
    // 50 bands of 3 rows each.
    for (const Case c : {Case{444, 64}, Case{150, 50}, Case{9, 3}}) {
        TLabel90 label;
        // A single space draws no glyphs, so column 0 shows only the background bands.
        label.setCaption(QStringLiteral(" "));
        const QImage image = label.render(c.height);
        ASSERT_EQ(image.height(), c.height);
        // Top band in the start colour; last band (c-1)/c of the way to black.
        EXPECT_EQ(rgbAt(image, 0, 0), 0x808080u);
        const QColor last = TLabel90::bandColour(QColor(128, 128, 128), c.bands - 1, c.bands);
        EXPECT_EQ(rgbAt(image, 0, c.height - 1), last.rgb() & 0xFFFFFFu) << c.height;
        // Each band starts at Round(H / c * d).
        for (int d = 1; d < c.bands; ++d) {
            const int top = TLabel90::bandEdge(c.height, d, c.bands);
            EXPECT_EQ(rgbAt(image, 0, top), TLabel90::bandColour(QColor(128, 128, 128), d, c.bands).rgb() & 0xFFFFFFu);
            // The row just above each band edge must differ in colour, so each band begins exactly
            // at bandEdge and not a row earlier.
            EXPECT_NE(rgbAt(image, 0, top - 1), rgbAt(image, 0, top));
        }
    }
    // 150 / 50 * 1 = 3, so band 1 of the 150-row strip starts at row 3.
    EXPECT_EQ(TLabel90::bandEdge(150, 1, 50), 3);
    EXPECT_EQ(TLabel90::bandEdge(444, 1, 64), 7);  // 6.94 rounds to 7
    // Band 1 of 64 is a 64th of the way to black: 128 * 63 / 64 = 126.
    EXPECT_EQ(TLabel90::bandColour(QColor(128, 128, 128), 1, 64), QColor(126, 126, 126));
}

TEST_F(TLabel90Test, TinyOrPlainStripsDrawNoGradient)
{
    TLabel90 label;
    label.setCaption(QStringLiteral(" "));
    label.setBgColor(QColor(10, 200, 30));
    // At a height of 2 no band fits, so row 1 stays black instead of taking the green background.
    EXPECT_EQ(rgbAt(label.render(2), 0, 1), 0x000000u);  // no band fits
    label.setAniniation(false);
    const QImage plain = label.render(150);
    // With aniniation off, the first and the last row both show bgColor (10, 200, 30), so the fill
    // is flat.
    EXPECT_EQ(rgbAt(plain, 0, 0), 0x0AC81Eu);
    EXPECT_EQ(rgbAt(plain, 0, 149), 0x0AC81Eu);
}

TEST_F(TLabel90Test, WidthFollowsTheFontAndEmptyCaptionShowsTheName)
{
    TLabel90 label;
    label.setObjectName(QStringLiteral("Label901"));
    label.resize(30, 300);
    // grab() paints the widget, and the width is checked after that paint, where it follows the
    // 24-point caption font.
    label.grab();
    // An empty caption reads back as the object name.
    EXPECT_EQ(label.caption(), QStringLiteral("Label901"));
    EXPECT_NEAR(label.width(), 24, 1);
    label.setCaptionFont(tesselino::kitFont(12));
    label.grab();
    EXPECT_NEAR(label.width(), 12, 1);
}

TEST_F(TLabel90Test, CaptionReadsUpwardsFromWhereTheStyleStartsIt)
{
    // A solid caption block shows where the text lies.
    TLabel90 label;
    label.setAniniation(false);
    label.setBgColor(Qt::black);
    label.setFontColor(Qt::white);
    label.setCaption(QStringLiteral("IIIIIIII"));
    // The caption's advance in the rotated font bounds how many rows the text can cover.
    const int textWidth = QFontMetrics(label.rotatedFont()).horizontalAdvance(label.caption());
    // Returns the first and the last row that hold any non-black pixel, or -1 for both if every
    // pixel is black.
    auto litRows = [](const QImage& image) {
        int first = -1, last = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (rgbAt(image, x, y) != 0) {
                    if (first < 0)
                        first = y;
                    last = y;
                }
        return std::pair{first, last};
    };
    auto [first, last] = litRows(label.render(300));
    EXPECT_GT(last, 300 - 8);  // starts at the bottom edge
    EXPECT_GE(first, 300 - textWidth - 1);
    label.setStil(TLabel90::sTop);
    std::tie(first, last) = litRows(label.render(300));
    EXPECT_LT(first, 8);  // ends at the top edge
    EXPECT_LE(last, textWidth);
    label.setStil(TLabel90::Center);
    std::tie(first, last) = litRows(label.render(300));
    // For Center, the middle of the lit rows must lie within 4 rows of the strip's middle at 150.
    EXPECT_NEAR((first + last) / 2, 150, 4);
}

TEST_F(TLabel90Test, LooksRightOnScreen)
{
    TLabel90 label;
    label.setCaption(QStringLiteral(" Neues Spiel"));
    label.resize(25, 380);
    saveScreenshot(label, QStringLiteral("TLabel90_NeuesSpiel"));
}

}  // namespace
