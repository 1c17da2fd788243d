// The kit put together as the main window's toolbar: stone texture, the
// toolbar pictures and captions, a caption strip beside it.
#include "widgets/KitFont.h"
#include "widgets/TFloat.h"
#include "widgets/TLabel90.h"
#include "widgets/TTexturpanel.h"

#include "WidgetTest.h"

using namespace tesselino;
using namespace tesselino::test;

namespace {

QImage asset(const QString& name)
{
    // TESSELINO_SOURCE_DIR joins the path by literal concatenation, so it must be a string
    // literal; a missing file gives a null QImage.
    return QImage(QStringLiteral(TESSELINO_SOURCE_DIR "/assets/") + name);
}

class ToolbarLookTest : public WidgetTest {};

TEST_F(ToolbarLookTest, ButtonsFitTheToolbar)
{
    QWidget window;
    window.resize(660, 120);
    auto* strip = new TLabel90(&window);
    strip->setCaption(QStringLiteral(" Tesselino"));
    // The strip takes the left 25 pixels, and the bar begins at x 32.
    strip->setGeometry(0, 0, 25, 120);
    auto* bar = new TTexturpanel(&window);
    bar->setGeometry(32, 0, 620, 41);
    bar->setTexturbild(asset(QStringLiteral("stein3.bmp")));
    struct Button {
        const char* caption;
        const char* picture;
        int left;
    };
    // The left positions are in the bar's coordinates, because each button is a child of the bar.
    const Button buttons[] = {{"Neues Spiel", "neuesspiel", 0},
                              {"Spiel laden", "spielladen", 88},
                              {"Spiel speichern", "spielspeichern", 160},
                              {"Kanten-Designer", "kantendesigner", 264},
                              {"Optionen", "optionen", 360},
                              {"Hilfe", "hilfe", 510},
                              {"Beenden", "beenden", 560}};
    QList<TFloat*> all;
    for (const Button& b : buttons) {
        auto* button = new TFloat(bar);
        button->setCaptionFont(kitFont(8));
        button->setBitmap(asset(QStringLiteral("float_%1.bmp").arg(QLatin1String(b.picture))));
        button->setBitmapInactive(asset(QStringLiteral("float_%1_inaktiv.bmp").arg(QLatin1String(b.picture))));
        button->setCaption1(QString::fromUtf8(b.caption));
        // With y at 1 and a height of at most 40, each button ends within the bar's 41 rows.
        button->move(b.left, 1);
        EXPECT_LE(button->height(), 40) << b.caption;
        // The width is the larger of 32 and the caption's width, plus 12; a caption narrower than
        // 32 pixels gives a 44-pixel button.
        EXPECT_EQ(button->width(), std::max(32, QFontMetrics(kitFont(8)).horizontalAdvance(b.caption)) + 12);
        all << button;
    }
    saveScreenshot(window, QStringLiteral("Toolbar"));
    for (TFloat* button : all)
        button->setRand(true);  // every picture in its hovered state, to compare
    // The second screenshot shows the same layout with every button's rand on, for side-by-side
    // comparison.
    saveScreenshot(window, QStringLiteral("Toolbar-hovered"));
}

}  // namespace
