// The committed pictures: present, of the sizes the windows expect, and
// fit for how they are used.
#include "game/engine/LoadPicture.h"

#include "WidgetTest.h"

#include <QFileInfo>

using namespace tesselino::test;

namespace {

QString asset(const char* name)
{
    return QStringLiteral(TESSELINO_SOURCE_DIR "/assets/") + QString::fromLatin1(name);
}

class AssetsTest : public WidgetTest {};

TEST_F(AssetsTest, PicturesHaveTheirSizesAndLoadThroughTheCore)
{
    struct Case {
        const char* name;
        int width, height;
    };
    const Case cases[] = {{"katze.jpg", 800, 600},  {"textur1.jpg", 256, 256}, {"stein3.bmp", 100, 100},
                          {"warten.bmp", 1600, 60}, {"ueber1.jpg", 158, 197},  {"ueber2.jpg", 100, 61}};
    for (const Case& c : cases) {
        std::string error;
        const auto picture = tesselino::LoadPicture(asset(c.name).toStdString(), &error);
        ASSERT_TRUE(picture) << c.name << ": " << error;
        EXPECT_EQ(picture->width(), c.width) << c.name;
        EXPECT_EQ(picture->height(), c.height) << c.name;
    }
}

TEST_F(AssetsTest, StoneRepeatsWhereTheTexturePanelOverlapsItsTiles)
{
    const QImage stone(asset("stein3.bmp"));
    ASSERT_EQ(stone.size(), QSize(100, 100));
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(stone.pixel(99, i), stone.pixel(0, i)) << i;
        EXPECT_EQ(stone.pixel(i, 99), stone.pixel(i, 0)) << i;
    }
}

TEST_F(AssetsTest, ToolbarPicturesComeInPairsOnWhite)
{
    for (const char* button :
         {"neuesspiel", "spielladen", "spielspeichern", "kantendesigner", "optionen", "hilfe", "beenden"}) {
        for (const char* suffix : {"", "_inaktiv"}) {
            const QString name = QStringLiteral("float_%1%2.bmp").arg(QLatin1String(button), QLatin1String(suffix));
            const QImage icon(asset(name.toLatin1().constData()));
            ASSERT_EQ(icon.size(), QSize(32, 16)) << name.toStdString();
            EXPECT_EQ(icon.pixel(0, 0), qRgb(255, 255, 255)) << name.toStdString();
            int drawn = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 32; ++x)
                    drawn += icon.pixel(x, y) != qRgb(255, 255, 255);
            EXPECT_GT(drawn, 60) << name.toStdString();
        }
    }
}

}  // namespace
