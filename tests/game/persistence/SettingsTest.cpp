/*
 * Checks the stored settings against a registry kept as files under a temporary folder. A fresh
 * key yields every default and creates the key file, and stored values override the defaults
 * unless they are empty or, for numbers, not a plain decimal in range. Text values round trip
 * unchanged, write failures come back with the setting's name, and the new-game dialog's four
 * values are read and remembered through the lastGame settings.
 */
#include "game/persistence/Settings.h"

#include "game/persistence/NewGameSettingsStore.h"

#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace tesselino;
using tesselino::testing::TempFolder;
namespace fs = std::filesystem;

namespace {

class Settings : public ::testing::Test {
protected:
    // The registry root variable points every test at its own empty temporary folder, and the
    // program folder is the prefix that defaults naming files must carry.
    void SetUp() override
    {
        ::setenv("MORVAN_REGISTRY_ROOT", root.path().c_str(), 1);
        SetProgramFolder("/opt/tesselino/");
    }
    // Both are undone so later tests see neither the temporary registry nor the program folder.
    void TearDown() override
    {
        ::unsetenv("MORVAN_REGISTRY_ROOT");
        SetProgramFolder("");
    }
    // The key's values are kept in this one file, which the failure test replaces with a folder.
    fs::path keyFile() const { return root.path() / "HKEY_CURRENT_USER/Software/Morvan-Software/Puzzle/Daten.reg"; }

    TempFolder root;
};

}  // namespace

TEST_F(Settings, AFreshInstallationReadsEveryDefaultAndCreatesTheKey)
{
    EXPECT_EQ(ReadColourSetting("Gitterfarbe1"), 12632256u);
    EXPECT_EQ(ReadColourSetting("Gitterfarbe2"), 8421504u);
    EXPECT_EQ(ReadTextSetting("hilfesystem"), "chm");
    // Defaults that name files are joined to the program folder set in SetUp.
    EXPECT_EQ(ReadTextSetting("Hintergrundbild"), "/opt/tesselino/textur1.jpg");
    EXPECT_EQ(ReadIntSetting("MotivWindow_left"), 50);
    EXPECT_EQ(ReadIntSetting("MotivWindow_top"), 50);
    EXPECT_EQ(ReadIntSetting("MotivWindow_width"), 200);
    EXPECT_EQ(ReadIntSetting("MotivWindow_height"), 200);
    EXPECT_EQ(ReadIntSetting("Rasterung"), 25);
    EXPECT_EQ(ReadTextSetting("lastGame_Picture"), "/opt/tesselino/katze.jpg");
    EXPECT_EQ(ReadIntSetting("lastGame_SegmentSize"), 80);
    EXPECT_EQ(ReadIntSetting("lastGame_EffectDepth"), 2);
    EXPECT_EQ(ReadIntSetting("lastGame_EffectIntensity"), 2);
    EXPECT_EQ(ReadTextSetting("spielladenpath"), "/opt/tesselino/");
    // The raw value is still empty; only the typed readers supply defaults.
    EXPECT_EQ(ReadSetting("Rasterung"), "");
    // Reading alone is enough to create the key file.
    EXPECT_TRUE(fs::is_regular_file(keyFile()));
}

TEST_F(Settings, StoredValuesWinUnlessEmptyOrNoNumber)
{
    ASSERT_TRUE(WriteSetting("hilfesystem", "hlp").has_value());
    ASSERT_TRUE(WriteIntSetting("MotivWindow_left", -20).has_value());
    ASSERT_TRUE(WriteSetting("Gitterfarbe1", "255").has_value());
    EXPECT_EQ(ReadTextSetting("hilfesystem"), "hlp");
    EXPECT_EQ(ReadIntSetting("MotivWindow_left"), -20);
    EXPECT_EQ(ReadColourSetting("Gitterfarbe1"), 255u);

    // Only decimal digits with one optional sign and no spaces, within int range, are taken;
    // 2147483647 fits but 2147483648 overflows, and everything else falls back to the default 25.
    const std::pair<const char*, int> stored[] = {
        {"", 25},           {"30", 30},  {"+31", 31}, {"-5", -5}, {"2147483647", 2147483647},
        {"2147483648", 25}, {"12a", 25}, {" 7", 25},  {"7 ", 25}, {"+-1", 25},
        {"0x10", 25},       {"-", 25},   {"1.5", 25},
    };
    for (const auto& [text, expected] : stored) {
        ASSERT_TRUE(WriteSetting("Rasterung", text).has_value());
        EXPECT_EQ(ReadIntSetting("Rasterung"), expected) << '"' << text << '"';
    }
    // An empty text value also falls back to its default.
    ASSERT_TRUE(WriteSetting("Hintergrundbild", "").has_value());
    EXPECT_EQ(ReadTextSetting("Hintergrundbild"), "/opt/tesselino/textur1.jpg");
    // A name with no default of its own uses the one the caller passes.
    EXPECT_EQ(ReadIntSetting("unbekannt", 9), 9);
}

TEST_F(Settings, TextsWithAnyCharacterRoundTrip)
{
    // Non-ASCII letters, quotes, a backslash and a newline must all survive the write and read.
    const std::string path = "/home/jörg/Bilder/\"Urlaub\" 2024\\neu\nzeile.jpg";
    ASSERT_TRUE(WriteSetting("lastGame_Picture", path).has_value());
    EXPECT_EQ(ReadSetting("lastGame_Picture"), path);
}

TEST_F(Settings, WriteFailuresComeBackToTheCaller)
{
    // The parent folders are made first so the first write has somewhere to go.
    fs::create_directories(keyFile().parent_path().parent_path());
    fs::create_directory(keyFile().parent_path());
    ASSERT_TRUE(WriteSetting("Rasterung", "30").has_value());

    // A folder where the key file belongs cannot be replaced, whoever we are.
    fs::remove(keyFile());
    // A folder at the key file's path makes the write fail.
    fs::create_directory(keyFile());
    auto failed = WriteSetting("Rasterung", "40");
    ASSERT_FALSE(failed.has_value());
    // The error message must name the setting that could not be written.
    EXPECT_NE(failed.error().message.find("Rasterung"), std::string::npos) << failed.error();
    // With the key file unreadable, the read falls back to the default 25.
    EXPECT_EQ(ReadIntSetting("Rasterung"), 25);
    fs::remove(keyFile());

    ASSERT_TRUE(WriteSetting("Rasterung", "30").has_value());
    // Removing write rights on the folder makes the next write fail while the existing file can
    // still be read.
    fs::permissions(keyFile().parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    // A user whose rights ignore folder permissions could still write, so the test is skipped.
    if (::access(keyFile().parent_path().c_str(), W_OK) == 0)
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_FALSE(WriteSetting("Rasterung", "40").has_value());
    EXPECT_EQ(ReadIntSetting("Rasterung"), 30) << "a read-only key can still be read";
}

TEST_F(Settings, TheNewGameDialogStartsFromTheLastChoiceOrTheDefaults)
{
    // With nothing stored, all four values come from the lastGame defaults.
    const NewGameSettings s = ReadNewGameSettings();
    EXPECT_EQ(s.MotifPath, "/opt/tesselino/katze.jpg");
    EXPECT_EQ(s.SegmentSize, 80);
    EXPECT_EQ(s.EffectDepth, 2);
    EXPECT_EQ(s.EffectIntensity, 2);

    // The four values are path, segment size, effect depth and intensity, stored as text settings.
    RememberNewGameSettings({"/bilder/haus.bmp", 25, 7, 9});
    EXPECT_EQ(ReadSetting("lastGame_EffectIntensity"), "9");
    const NewGameSettings again = ReadNewGameSettings();
    EXPECT_EQ(again.MotifPath, "/bilder/haus.bmp");
    EXPECT_EQ(again.SegmentSize, 25);
    EXPECT_EQ(again.EffectDepth, 7);
}
