#pragma once
// Shared helpers of the window tests: one application for the whole test
// program (on the offscreen platform), a fresh program folder and settings
// store for every test, screenshots.
#include "game/windows/kit/GermanLocale.h"
#include "platform/ProgramFolder.h"
#include "support/PrivateHome.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

// Readable strings in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tesselino::testing {

inline QApplication& TestApplication()
{
    static int argc = 1;
    static char name[] = "tests_game_windows_main";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* a = new QApplication(argc, argv);
        InstallGermanLocale(*a);
        return a;
    }();
    return *app;
}

// The folder of the built program, where its data files lie.
inline std::filesystem::path BuiltProgramFolder()
{
    return TESSELINO_BIN_DIR;
}

// Saves a picture of the widget as <name>.png into $TESSELINO_SCREENSHOTS.
inline void SaveScreenshot(QWidget& widget, const QString& name)
{
    const char* folder = std::getenv("TESSELINO_SCREENSHOTS");
    if (!folder || !*folder)
        return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    widget.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/") + name + QStringLiteral(".png"));
}

// A fixture whose members may be widgets: the application exists before
// them. Each test gets its own settings store and a program folder holding
// copies of the built data files, so closing the game writes nothing into
// the build. HOME and the XDG folders are the test's own too.
class WindowTest : public ::testing::Test {
protected:
    WindowTest()
    {
        TestApplication();
        namespace fs = std::filesystem;
        const fs::path root = temp_.path().toStdString();
        programFolder_ = root / "program";
        fs::create_directories(programFolder_);
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(BuiltProgramFolder(), error)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".jpg" || ext == ".bmp" || ext == ".puz" || ext == ".png"))
                fs::copy_file(entry.path(), programFolder_ / entry.path().filename(), error);
        }
        fs::create_directory_symlink(BuiltProgramFolder() / "help", programFolder_ / "help", error);
        SetProgramFolder(programFolder_.string());
        setenv("MORVAN_REGISTRY_ROOT", (root / "registry").c_str(), 1);
        home_.emplace(root / "home");
    }
    ~WindowTest() override
    {
        SetProgramFolder("");
        unsetenv("MORVAN_REGISTRY_ROOT");
    }

    std::string programFolder() const { return programFolder_.string() + "/"; }
    std::string homeFolder() const { return home_->path().string(); }

private:
    QTemporaryDir temp_;
    std::filesystem::path programFolder_;
    std::optional<PrivateHome> home_;
};

}  // namespace tesselino::testing
