/*
 * Tests reading one folder from user-dirs text and making chains of folders. UserDirFromText takes
 * the last line that assigns the key, expands $HOME to the given home, drops a trailing slash,
 * unescapes \" and returns empty for relative or absent entries. MakeFolders creates every missing
 * level and refuses when a file stands in the way.
 */
#include "platform/UserFolders.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace tesselino;

TEST(UserFolders, ReadsEachFolderOfUserDirsAndItsLastWord)
{
    // The indented pictures line is overridden by a later one, so its escaped quote is checked on
    // its own at the end.
    const std::string text = "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                             "  XDG_PICTURES_DIR=\"/daten/Bil\\\"der\"\n"
                             "XDG_DOWNLOAD_DIR=\"relativ\"\n"
                             "XDG_DOCUMENTS_DIR=\"$HOME\"\n"
                             "XDG_PICTURES_DIR=\"$HOME/Fotos/\"\n"
                             "XDG_TEMPLATES_DIR=\"$HOME/\"\n";
    const std::pair<const char*, const char*> cases[] = {
        {"XDG_DESKTOP_DIR", "/home/a/Schreibtisch"},
        {"XDG_PICTURES_DIR", "/home/a/Fotos"},  // the last line naming it wins
        {"XDG_DOWNLOAD_DIR", ""},               // not absolute
        {"XDG_DOCUMENTS_DIR", "/home/a"},
        {"XDG_TEMPLATES_DIR", "/home/a"},
        {"XDG_MUSIC_DIR", ""},
    };
    for (const auto& [key, folder] : cases)
        EXPECT_EQ(UserDirFromText(text, key, "/home/a"), folder) << key;
    EXPECT_EQ(UserDirFromText("XDG_PICTURES_DIR=\"/daten/Bil\\\"der\"", "XDG_PICTURES_DIR", "/h"), "/daten/Bil\"der");
}

TEST(UserFolders, MakeFoldersMakesTheWayAndRefusesAFileInPlace)
{
    tesselino::testing::TempFolder dir;
    ASSERT_TRUE(MakeFolders(dir / "a/b/c"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
    EXPECT_TRUE(MakeFolders(dir / "a/b/c"));  // already there
    std::ofstream(dir / "datei") << "x";
    auto refused = MakeFolders(dir / "datei");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, Problem::Kind::InvalidInput);
    // A file in the middle of the path also makes the call fail.
    EXPECT_FALSE(MakeFolders(dir / "datei/unter"));
}
