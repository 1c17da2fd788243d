/*
 * Tests TSiebenSeg, a seven-segment number display. It covers the defaults, sizing from stellen
 * and skalFaktor, rejection of out-of-range stellen and wert, and which segments light up for each
 * digit. It also checks the scaled segment corners and colours, and the step cycle of the demo
 * mode. The helpers sample one pixel inside each segment of a render at scale 1 and treat the
 * ghost grey as unlit.
 */
#include "widgets/TSiebenSeg.h"

#include "WidgetTest.h"

using tesselino::TSiebenSeg;
using namespace tesselino::test;

namespace {

// kGhost is the colour of an unlit segment, kLime the colour of a lit segment in the default
// green, and kBlack the background.
constexpr unsigned kBlack = 0x000000, kGhost = 0x464646, kLime = 0x00FF00;

class TSiebenSegTest : public WidgetTest {};

// Colour of segment `seg` (0 = A .. 6 = G) of digit position p, sampled in the
// middle of the segment at scale 1.
unsigned segmentColour(const QImage& image, int p, int seg)
{
    // Sample points at scale 1 for digit position 1, in the order A, B, C, D, E, F, G.
    static const QPoint centres[7] = {{63, 23}, {81, 40}, {74, 81}, {50, 98}, {32, 81}, {39, 40}, {56, 61}};
    const QPoint c = centres[seg];
    // Each further digit position lies 60 pixels to the right; each point is sampled 5 pixels
    // above the listed centre.
    return rgbAt(image, 60 * (p - 1) + c.x(), c.y() - 5);
}

QString litSegments(const QImage& image, int p)
{
    QString s;
    for (int seg = 0; seg < 7; ++seg)
        s += segmentColour(image, p, seg) == kGhost ? QLatin1Char('0') : QLatin1Char('1');
    return s;
}

TEST_F(TSiebenSegTest, StartsWithItsDefaults)
{
    TSiebenSeg seg;
    EXPECT_EQ(seg.wert(), 0);
    EXPECT_EQ(seg.stellen(), 2);
    EXPECT_FLOAT_EQ(seg.skalFaktor(), 0.5f);
    EXPECT_TRUE(seg.skipNull());
    EXPECT_EQ(seg.zifferFarbe(), TSiebenSeg::zfGruen);
    EXPECT_EQ(seg.modus(), TSiebenSeg::mNormal);
    EXPECT_EQ(seg.size(), QSize(100, 60));
    // The widget is 100 x 60, while the rendered display is 84 x 58.
    EXPECT_EQ(seg.displaySize(), QSize(84, 58));
    EXPECT_EQ(seg.property("Wert").toInt(), 0);
}

TEST_F(TSiebenSegTest, SizesItselfFromDigitsAndScale)
{
    TSiebenSeg seg;
    seg.setSkalFaktor(0.3f);
    seg.setStellen(3);
    // Three digits at scale 0.3 give 68 x 34, and stellen set after skalFaktor still resizes the
    // widget.
    EXPECT_EQ(seg.size(), QSize(68, 34));
    seg.resize(200, 200);  // does not last
    // grab() paints the widget, and the size afterwards is back to the size derived from the
    // digits and the scale.
    seg.grab();
    EXPECT_EQ(seg.size(), QSize(68, 34));
}

TEST_F(TSiebenSegTest, RejectsOutOfRangeValues)
{
    TSiebenSeg seg;
    // Both 0 and 11 are ignored, leaving the default of 2, while 10 is accepted, so the allowed
    // range is 1 to 10.
    seg.setStellen(0);
    seg.setStellen(11);
    EXPECT_EQ(seg.stellen(), 2);
    seg.setStellen(10);
    EXPECT_EQ(seg.stellen(), 10);
    // 100000000 is ignored and 99999999 is kept, so eight nines is the largest value accepted.
    seg.setWert(100000000);
    EXPECT_EQ(seg.wert(), 0);
    seg.setWert(99999999);
    EXPECT_EQ(seg.wert(), 99999999);
}

TEST_F(TSiebenSegTest, ShowsDigitsAsTheirSegments)
{
    struct Case {
        int wert;
        bool skipNull;
        const char* first;
        const char* second;
    };
    // Each pattern lists the segments A to G of one position; "1110000" lights A, B and C for a 7,
    // and "0000001" lights only G as a minus sign.
    const Case cases[] = {
        {7, true, "0000000", "1110000"},    // leading zero dark
        {7, false, "1111110", "1110000"},   // "07"
        {0, true, "0000000", "1111110"},    // a lone zero stays
        {123, true, "0110000", "1101101"},  // first digits only: "12"
        {-5, true, "0000001", "1011011"},   // minus sign in front
        {-15, true, "0110001", "1011011"},  // minus over a digit
        {48, true, "0110011", "1111111"},  {69, false, "1011111", "1111011"},
    };
    for (const Case& c : cases) {
        TSiebenSeg seg;
        seg.setSkalFaktor(1.0f);
        seg.setSkipNull(c.skipNull);
        seg.setWert(c.wert);
        const QImage image = seg.render();
        EXPECT_EQ(litSegments(image, 1), QString::fromLatin1(c.first)) << c.wert;
        EXPECT_EQ(litSegments(image, 2), QString::fromLatin1(c.second)) << c.wert;
    }
}

TEST_F(TSiebenSegTest, DrawsThePolygonsAtTheirScaledCorners)
{
    TSiebenSeg seg;  // scale 0.5, value 0: position 2 shows "0"
    const QImage image = seg.render();
    // The render is the display size, not the 100 x 60 widget size.
    ASSERT_EQ(image.size(), QSize(84, 58));
    EXPECT_EQ(rgbAt(image, 0, 0), kBlack);
    // Segment A of position 2 spans (55,8)..(67,11) after scaling.
    EXPECT_EQ(rgbAt(image, 30 + 25, 10 - 2), kLime);
    EXPECT_EQ(rgbAt(image, 30 + 37, 10 - 2), kLime);
    EXPECT_EQ(rgbAt(image, 30 + 25, 10 - 3), kBlack);
    // The middle segment of position 2 is an unlit ghost, as is all of position 1.
    EXPECT_EQ(rgbAt(image, 30 + 28, 30 - 2), kGhost);
    EXPECT_EQ(rgbAt(image, 25, 10 - 2), kGhost);
    seg.setZifferFarbe(TSiebenSeg::zfRot);
    // Switching to zfRot turns the same lit pixel pure red.
    EXPECT_EQ(rgbAt(seg.render(), 30 + 25, 10 - 2), 0xFF0000u);
    saveScreenshot(seg, QStringLiteral("TSiebenSeg_0"));
}

TEST_F(TSiebenSegTest, DemoCyclesThroughItsPatterns)
{
    TSiebenSeg seg;
    seg.setSkalFaktor(1.0f);
    seg.setModus(TSiebenSeg::mDemo);
    // The demo starts at step 1, and each demoTick adds one.
    EXPECT_EQ(seg.demoStep(), 1);
    seg.demoTick();
    EXPECT_EQ(seg.demoStep(), 2);
    // The first seven characters give position 1's segments A to G and the last seven give
    // position 2's, so this pattern lights only A of position 2.
    EXPECT_EQ(seg.demoPattern(), QStringLiteral("00000001000000"));
    EXPECT_EQ(litSegments(seg.render(), 2), QStringLiteral("1000000"));
    for (int i = 0; i < 19; ++i)
        seg.demoTick();
    EXPECT_EQ(seg.demoStep(), 21);
    EXPECT_EQ(litSegments(seg.render(), 1), QStringLiteral("1001001"));
    for (int i = 0; i < 18; ++i)
        seg.demoTick();
    EXPECT_EQ(seg.demoStep(), 39);
    // After step 39 the next tick wraps to 1, so a full cycle has 39 steps.
    seg.demoTick();
    EXPECT_EQ(seg.demoStep(), 1);
    EXPECT_EQ(seg.demoPattern(), QStringLiteral("10000000000000"));
    seg.setModus(TSiebenSeg::mNormal);
    // Going back to mNormal leaves the step at 1.
    EXPECT_EQ(seg.demoStep(), 1);
}

TEST_F(TSiebenSegTest, LooksRightOnScreen)
{
    TSiebenSeg seg;
    seg.setStellen(4);
    seg.setSkalFaktor(1.0f);
    seg.setWert(-307);
    seg.setZifferFarbe(TSiebenSeg::zfGelb);
    saveScreenshot(seg, QStringLiteral("TSiebenSeg_-307"));
}

}  // namespace
