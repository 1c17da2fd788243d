/*
 * Tests a registry kept in plain files: under the root named by MORVAN_REGISTRY_ROOT, each hive is
 * a folder, the path of a key becomes nested folders, and the key's values live in a "<last
 * name>.reg" file with one quoted "name"="data" line per value. The fixture points that variable
 * at a fresh temporary folder, so every create, open and remove lands there and the tests can
 * inspect the files directly. Keys from create may write, while keys from open may only read. The
 * tests cover escaping, tolerance of bad lines, refused names, deletion, whole-file replacement
 * and missing rights.
 */
#include "platform/Registry.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace tesselino;
using tesselino::testing::TempFolder;
using Kind = Problem::Kind;
namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path)
{
    // Binary mode keeps \r and every other byte as stored, which the exact file comparisons below
    // depend on.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const fs::path& path, const std::string& text)
{
    // Overwrites the key's file without going through the registry, to feed it hand-made content.
    std::ofstream(path, std::ios::binary) << text;
}

// Root may write into read-only folders; rights tests then prove nothing.
bool RightsAreEnforced(const fs::path& readOnly)
{
    // access checks the real user's rights, so a nonzero result means a write into the folder
    // would be refused.
    return ::access(readOnly.c_str(), W_OK) != 0;
}

// Each test gets its own root, exported in SetUp before any key call and removed in TearDown so no
// later test reaches a deleted folder.
class Registry : public ::testing::Test {
protected:
    // The last argument 1 replaces any value the variable already had.
    void SetUp() override { ::setenv("MORVAN_REGISTRY_ROOT", root.path().c_str(), 1); }
    void TearDown() override { ::unsetenv("MORVAN_REGISTRY_ROOT"); }

    // The CurrentUser hive's folder under the root, from which the file checks build their paths.
    fs::path hkcu() const { return root.path() / "HKEY_CURRENT_USER"; }

    TempFolder root;
};

}  // namespace

TEST_F(Registry, ValuesRoundTripThroughTheFileWithEscapes)
{
    // Covers backslashes, quotes, a newline and a carriage return, non-ASCII bytes, an '=' inside
    // a name, the empty default name and empty data.
    const std::vector<RegistryValue> values = {
        {"Gitterfarbe1", "12632256"},
        {"Pfad", "C:\\Programme\\\"Spiel\"\\"},
        {"Zwei Zeilen", "eins\nzwei\r"},
        {"Größe=", "ä€ = \"x\""},
        {"", "Standardwert"},
        {"leer", ""},
    };
    {
        // create makes the missing parent keys and returns a writable key, which the enclosing
        // scope closes before the key is opened again.
        auto key = RegistryKey::create(RegistryHive::CurrentUser, "Software\\Morvan-Software\\Puzzle\\Daten");
        ASSERT_TRUE(key.has_value()) << key.error().message;
        for (const auto& v : values)
            ASSERT_TRUE(key->writeValue(v.name, v.data).has_value());
        ASSERT_TRUE(key->writeValue("Gitterfarbe1", "255").has_value());  // replaced in place
    }
    // A leading backslash is accepted and names the same key.
    auto key = RegistryKey::open(RegistryHive::CurrentUser, "\\Software\\Morvan-Software\\Puzzle\\Daten");
    ASSERT_TRUE(key.has_value()) << key.error().message;
    std::vector<RegistryValue> expected = values;
    expected[0].data = "255";
    // Values come back in file order, so the replaced value keeps its first place.
    EXPECT_EQ(key->values().value(), expected);
    EXPECT_EQ(key->readValue("Pfad").value(), values[1].data);
    // Names match case-sensitively, and a missing name reads successfully as nullopt, not as an
    // error.
    EXPECT_EQ(key->readValue("pfad").value(), std::nullopt);

    const fs::path file = hkcu() / "Software" / "Morvan-Software" / "Puzzle" / "Daten.reg";
    // Only backslash, quote and newline are escaped: the \r is stored raw and the UTF-8 bytes pass
    // unchanged.
    EXPECT_EQ(ReadText(file), "\"Gitterfarbe1\"=\"255\"\n"
                              "\"Pfad\"=\"C:\\\\Programme\\\\\\\"Spiel\\\"\\\\\"\n"
                              "\"Zwei Zeilen\"=\"eins\\nzwei\r\"\n"
                              "\"Größe=\"=\"ä€ = \\\"x\\\"\"\n"
                              "\"\"=\"Standardwert\"\n"
                              "\"leer\"=\"\"\n");
}

TEST_F(Registry, BadLinesAreIgnoredButKeptWhenTheFileIsRewritten)
{
    auto key = RegistryKey::create(RegistryHive::CurrentUser, "K");
    ASSERT_TRUE(key.has_value());
    // Lines that are not exactly a quoted name, '=' and quoted data are skipped on reading. Of
    // duplicate names the last wins, and the final line without a newline still counts.
    const std::string garbage = "Windows Registry Editor Version 5.00\n"
                                "\"a\"=\"1\"\r\n"
                                "\"unterminated=\"x\n"
                                "\"bad escape\"=\"\\t\"\n"
                                "\"trailing\"=\"x\" junk\n"
                                "\n"
                                "\"a\"=\"2\"\n"
                                "\"b\"=\"3\"";
    WriteText(hkcu() / "K.reg", garbage);
    // Only the later "a" and the "b" are reported.
    EXPECT_EQ(key->values().value(), (std::vector<RegistryValue>{{"a", "2"}, {"b", "3"}}));

    ASSERT_TRUE(key->writeValue("b", "4").has_value());
    // The rewrite keeps unparsed lines where they were, updates "b" in place and ends every line
    // with \n. The CRLF line comes back with a plain \n, so it was read as a value line.
    EXPECT_EQ(ReadText(hkcu() / "K.reg"),
              "Windows Registry Editor Version 5.00\n"
              "\"a\"=\"1\"\n"  // the old duplicate of "a" stays as it was
              "\"unterminated=\"x\n"
              "\"bad escape\"=\"\\t\"\n"
              "\"trailing\"=\"x\" junk\n"
              "\n"
              "\"a\"=\"2\"\n"
              "\"b\"=\"4\"\n");

    std::mt19937 random(3);
    for (int i = 0; i < 50; ++i) {
        // Up to 199 characters drawn from quote, '=', backslash, 'n', '\r', space, 'x' and NUL.
        std::string noise(random() % 200, '\0');
        for (char& c : noise)
            c = "\"=\\n\r x\0"[random() % 8];
        WriteText(hkcu() / "K.reg", noise);
        // However broken the file is, reading succeeds and a write leaves "z" readable.
        ASSERT_TRUE(key->values().has_value());
        ASSERT_TRUE(key->writeValue("z", "1").has_value());
        ASSERT_EQ(key->readValue("z").value(), "1");
    }
}

TEST_F(Registry, KeyNamesThatLeaveTheHiveAreRefused)
{
    // Empty names, empty components from doubled, leading doubled or trailing backslashes, dot
    // components, forward slashes and an embedded NUL are all refused.
    const std::vector<std::string> bad = {
        "", "\\", "A\\\\B", "A\\", "\\\\A", ".", "..", "A\\.\\B", "A\\..\\..\\B", "A/B", "../A", std::string("A\0B", 3),
    };
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        auto created = RegistryKey::create(RegistryHive::CurrentUser, name);
        ASSERT_FALSE(created.has_value());
        EXPECT_EQ(created.error().kind, Kind::InvalidInput);
        // open on the other hive and remove refuse the same names with the same kind of error.
        EXPECT_EQ(RegistryKey::open(RegistryHive::LocalMachine, name).error().kind, Kind::InvalidInput);
        EXPECT_EQ(RegistryKey::remove(RegistryHive::CurrentUser, name).error().kind, Kind::InvalidInput);
    }
    // Refusal happens before anything touches the disk, so the root stays empty.
    EXPECT_TRUE(fs::is_empty(root.path()));
}

TEST_F(Registry, OpeningForReadingNeedsAnExistingKeyAndAllowsNoChange)
{
    // A key with neither folder nor file fails to open with NotFound.
    auto missing = RegistryKey::open(RegistryHive::LocalMachine, "Software\\Microsoft");
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().kind, Kind::NotFound);

    ASSERT_TRUE(RegistryKey::create(RegistryHive::LocalMachine, "Software\\Microsoft\\Windows").has_value());
    // create makes the parent folders and an empty file for the key itself.
    EXPECT_TRUE(fs::is_regular_file(root.path() / "HKEY_LOCAL_MACHINE/Software/Microsoft/Windows.reg"));
    EXPECT_EQ(fs::file_size(root.path() / "HKEY_LOCAL_MACHINE/Software/Microsoft/Windows.reg"), 0u);

    // The parent was never created directly, yet it opens as a key with no values.
    auto parent = RegistryKey::open(RegistryHive::LocalMachine, "Software\\Microsoft");
    ASSERT_TRUE(parent.has_value()) << "a key that only holds subkeys exists";
    EXPECT_EQ(parent->values().value(), std::vector<RegistryValue>{});
    // A key from open is read-only, so writes and deletes fail with AccessDenied whatever the
    // name.
    auto write = parent->writeValue("x", "y");
    ASSERT_FALSE(write.has_value());
    EXPECT_EQ(write.error().kind, Kind::AccessDenied);
    EXPECT_EQ(parent->deleteValue("x").error().kind, Kind::AccessDenied);
}

TEST_F(Registry, DeletingValuesAndKeys)
{
    const std::string uninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
    auto product = RegistryKey::create(RegistryHive::LocalMachine, uninstall + "\\Tesselino 1.02");
    ASSERT_TRUE(product.has_value());
    ASSERT_TRUE(product->writeValue("DisplayName", "Tesselino 1.02").has_value());
    ASSERT_TRUE(product->writeValue("UninstallString", "x").has_value());
    ASSERT_TRUE(product->deleteValue("UninstallString").has_value());
    // Deleting a value that is already gone is NotFound, not success.
    EXPECT_EQ(product->deleteValue("UninstallString").error().kind, Kind::NotFound);
    EXPECT_EQ(product->values().value(), (std::vector<RegistryValue>{{"DisplayName", "Tesselino 1.02"}}));

    // remove refuses a key that still has subkeys and says so in the message.
    auto withSubkeys = RegistryKey::remove(RegistryHive::LocalMachine, uninstall);
    ASSERT_FALSE(withSubkeys.has_value());
    EXPECT_NE(withSubkeys.error().message.find("subkeys"), std::string::npos);

    ASSERT_TRUE(RegistryKey::remove(RegistryHive::LocalMachine, uninstall + "\\Tesselino 1.02").has_value());
    // After removal the key is gone both for open and for a second remove.
    EXPECT_EQ(RegistryKey::open(RegistryHive::LocalMachine, uninstall + "\\Tesselino 1.02").error().kind,
              Kind::NotFound);
    EXPECT_EQ(RegistryKey::remove(RegistryHive::LocalMachine, uninstall + "\\Tesselino 1.02").error().kind,
              Kind::NotFound);
    // The parent now has no subkeys left and can go too.
    EXPECT_TRUE(RegistryKey::remove(RegistryHive::LocalMachine, uninstall).has_value());
}

TEST_F(Registry, EveryWriteReplacesTheFileAndLeavesNoTemporaryFile)
{
    auto key = RegistryKey::create(RegistryHive::CurrentUser, "K");
    ASSERT_TRUE(key.has_value());
    ASSERT_TRUE(key->writeValue("a", "1").has_value());
    // A reader holding the old file keeps seeing a whole old file.
    std::ifstream oldReader(hkcu() / "K.reg");
    // The inode is recorded, so a different inode after the write shows the file was replaced by a
    // new one rather than overwritten.
    struct stat before {};
    ::stat((hkcu() / "K.reg").c_str(), &before);
    ASSERT_TRUE(key->writeValue("a", "2").has_value());
    struct stat after {};
    ::stat((hkcu() / "K.reg").c_str(), &after);
    EXPECT_NE(before.st_ino, after.st_ino);
    std::string oldLine;
    // The reader opened before the write still sees the old content through the old inode.
    std::getline(oldReader, oldLine);
    EXPECT_EQ(oldLine, "\"a\"=\"1\"");
    // Only K.reg remains in the folder, with no temporary file left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(hkcu()), {}), 1);
}

TEST_F(Registry, SeveralValuesReplaceTheFileOnceKeepingTheOthers)
{
    auto key = RegistryKey::create(RegistryHive::CurrentUser, "K");
    ASSERT_TRUE(key.has_value());
    ASSERT_TRUE(key->writeValue("a", "1").has_value());
    ASSERT_TRUE(key->writeValue("b", "2").has_value());
    struct stat before {};
    ::stat((hkcu() / "K.reg").c_str(), &before);
    // "c" appears twice and the later one wins, "a" is updated where it stands, and new names
    // follow the existing ones.
    const RegistryValue values[] = {{"c", "3"}, {"a", "x\"y"}, {"c", "4"}};
    ASSERT_TRUE(key->writeValues(values).has_value());
    EXPECT_EQ(ReadText(hkcu() / "K.reg"), "\"a\"=\"x\\\"y\"\n\"b\"=\"2\"\n\"c\"=\"4\"\n");
    struct stat after {};
    ::stat((hkcu() / "K.reg").c_str(), &after);
    EXPECT_NE(before.st_ino, after.st_ino);

    auto reading = RegistryKey::open(RegistryHive::CurrentUser, "K");
    ASSERT_TRUE(reading.has_value());
    // A read-only key refuses a batch as well.
    const auto refused = reading->writeValues(values);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().kind, Kind::AccessDenied);
}

TEST_F(Registry, MissingRightsComeBackAsErrorsAndKeepTheOldValues)
{
    auto key = RegistryKey::create(RegistryHive::CurrentUser, "A\\K");
    ASSERT_TRUE(key.has_value());
    ASSERT_TRUE(key->writeValue("a", "1").has_value());
    // Without write rights on A, the folder holding K.reg, no file in it can be replaced.
    fs::permissions(hkcu() / "A", fs::perms::owner_read | fs::perms::owner_exec);
    if (!RightsAreEnforced(hkcu() / "A"))
        GTEST_SKIP() << "running with rights that ignore folder permissions";

    // The failed write comes back as AccessDenied and leaves the stored value as it was.
    auto write = key->writeValue("a", "2");
    ASSERT_FALSE(write.has_value());
    EXPECT_EQ(write.error().kind, Kind::AccessDenied);
    EXPECT_EQ(key->readValue("a").value(), "1");
    // create fails too, both for the existing key and for a new path below A.
    EXPECT_EQ(RegistryKey::create(RegistryHive::CurrentUser, "A\\K").error().kind, Kind::AccessDenied);
    EXPECT_EQ(RegistryKey::create(RegistryHive::CurrentUser, "A\\B\\C").error().kind, Kind::AccessDenied);

    fs::permissions(hkcu() / "A", fs::perms::owner_all);
    // With the folder writable again but the file unreadable, reading fails, and the write is
    // refused rather than replacing the file without the values it could not read.
    fs::permissions(hkcu() / "A" / "K.reg", fs::perms::none);
    auto read = key->readValue("a");
    ASSERT_FALSE(read.has_value());
    EXPECT_EQ(read.error().kind, Kind::AccessDenied);
    EXPECT_FALSE(key->writeValue("b", "1").has_value()) << "an unreadable key is not overwritten";
}

TEST(RegistryHiveFolder, FollowsTheEnvironment)
{
    // nullptr in a variable field means unset, and a nullptr expected means no folder can be
    // found.
    struct Case {
        const char* root;
        const char* xdg;
        const char* home;
        RegistryHive hive;
        const char* expected;
    };
    // A non-empty MORVAN_REGISTRY_ROOT wins for both hives. Otherwise CurrentUser uses an absolute
    // XDG_CONFIG_HOME, or else HOME/.config, and LocalMachine uses a fixed system folder. With
    // nothing set, CurrentUser has no folder.
    const Case cases[] = {
        {"/r", "/x", "/h", RegistryHive::CurrentUser, "/r/HKEY_CURRENT_USER"},
        {"/r", nullptr, nullptr, RegistryHive::LocalMachine, "/r/HKEY_LOCAL_MACHINE"},
        {"", "/x", "/h", RegistryHive::CurrentUser, "/x/morvan-registry/HKEY_CURRENT_USER"},
        {nullptr, "relative", "/h", RegistryHive::CurrentUser, "/h/.config/morvan-registry/HKEY_CURRENT_USER"},
        {nullptr, nullptr, "/h", RegistryHive::CurrentUser, "/h/.config/morvan-registry/HKEY_CURRENT_USER"},
        {nullptr, "/x", "/h", RegistryHive::LocalMachine, "/var/lib/morvan-registry/HKEY_LOCAL_MACHINE"},
        {nullptr, nullptr, nullptr, RegistryHive::CurrentUser, nullptr},
    };
    const char* names[] = {"MORVAN_REGISTRY_ROOT", "XDG_CONFIG_HOME", "HOME"};
    std::string saved[3];
    bool had[3];
    // The caller's environment is saved here and restored at the end, so other tests see it
    // unchanged.
    for (int i = 0; i < 3; ++i)
        if ((had[i] = std::getenv(names[i]) != nullptr))
            saved[i] = std::getenv(names[i]);
    for (const Case& c : cases) {
        const char* values[] = {c.root, c.xdg, c.home};
        for (int i = 0; i < 3; ++i)
            values[i] ? ::setenv(names[i], values[i], 1) : ::unsetenv(names[i]);
        auto folder = RegistryHiveFolder(c.hive);
        if (c.expected)
            EXPECT_EQ(folder.value(), c.expected);
        else
            EXPECT_FALSE(folder.has_value());
    }
    for (int i = 0; i < 3; ++i)
        had[i] ? ::setenv(names[i], saved[i].c_str(), 1) : ::unsetenv(names[i]);
}
