#pragma once
// Shared set-up of the window tests: one application object for the process
// and screenshots into $TESSELINO_SCREENSHOTS when it is set.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace tesselino::test {

inline QApplication& application()
{
    static int argc = 1;
    static char name[] = "tests_widgets";
    static char* argv[] = {name, nullptr};
    static QApplication* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        app = new QApplication(argc, argv);
    return *app;
}

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override { application(); }
};

inline void saveScreenshot(const QImage& image, const QString& name)
{
    const char* dir = std::getenv("TESSELINO_SCREENSHOTS");
    if (!dir || !*dir)
        return;
    QDir().mkpath(QString::fromLocal8Bit(dir));
    image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

inline void saveScreenshot(QWidget& widget, const QString& name)
{
    saveScreenshot(widget.grab().toImage(), name);
}

// The colour of one pixel as 0xRRGGBB.
inline unsigned rgbAt(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFFu;
}

}  // namespace tesselino::test
