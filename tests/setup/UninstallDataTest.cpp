#include "setup/core/SetupPlaces.h"
#include "setup/core/UninstallData.h"

#include <gtest/gtest.h>

using namespace tesselino::setup;

TEST(UninstallData, NewestEntryOfASectionComesFirst)
{
    UninstallData data;
    data.record("dateien", "a");
    data.record("ordner", "x/");
    data.record("dateien", "b");
    EXPECT_EQ(data.lines(), (std::vector<std::string>{"// Informationen zur Deinstallation",
                                                      "// Automatisch erzeugt von Morvan-Setup 1.1", "",
                                                      "[dateien]", "b", "a", "[ordner]", "x/"}));
    EXPECT_EQ(data.entries("dateien"), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(data.entries("registry").empty());

    const auto bytes = data.fileBytes();
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->ends_with("[ordner]\r\nx/\r\n"));
    EXPECT_EQ(UninstallData::fromFileBytes(*bytes).lines(), data.lines());
}

TEST(SetupPlaces, DesktopFolderComesFromUserDirs)
{
    const struct {
        const char* text;
        const char* desktop;
    } cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", "/home/u/Schreibtisch"},
        {"# c\nXDG_MUSIC_DIR=\"$HOME/Musik\"\nXDG_DESKTOP_DIR=\"/data/desk/\"\n", "/data/desk"},
        {"XDG_DESKTOP_DIR=\"$HOME/\"\n", "/home/u"},
        {"XDG_DESKTOP_DIR=\"relativ\"\n", ""},
        {"XDG_MUSIC_DIR=\"$HOME/Musik\"\n", ""},
        {"XDG_DESKTOP_DIR=\"$HOME/A \\\"B\\\"\"\n", "/home/u/A \"B\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(desktopFolderFromUserDirs(c.text, "/home/u"), c.desktop) << c.text;
}
