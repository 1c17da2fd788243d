#pragma once
// Shared helpers of the window tests: one application for the whole test
// program (on the offscreen platform), the German locale, screenshots.
#include "game/play/ui/GermanLocale.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>

namespace tesselino::testing {

inline QApplication& TestApplication()
{
    static int argc = 1;
    static char name[] = "tests_game_ui";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* a = new QApplication(argc, argv);
        InstallGermanLocale(*a);
        return a;
    }();
    return *app;
}

// The folder of the built program, where its data files lie.
inline std::string ProgramFolder() { return std::string(TESSELINO_BIN_DIR) + "/"; }

// Saves a picture of the widget as <name>.png into $TESSELINO_SCREENSHOTS.
inline void SaveScreenshot(QWidget& widget, const QString& name)
{
    const char* folder = std::getenv("TESSELINO_SCREENSHOTS");
    if (!folder || !*folder)
        return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    widget.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/") + name + QStringLiteral(".png"));
}

}  // namespace tesselino::testing

namespace tesselino::testing {

// A fixture whose members may be widgets: the application exists before them.
class WindowTest : public ::testing::Test {
protected:
    WindowTest() { TestApplication(); }
};

}  // namespace tesselino::testing
