/*
 * Tests how the file dialogs choose a folder for each FileKind. OpenFolder picks where to open,
 * SaveFolder where to save, and RememberFolderOf records the last folder used. The rules rest on
 * the XDG user folders, the game's own folder under the documents folder, and remembered folders.
 * The fixture keeps the registry root and the program folder inside a temp folder and gives each
 * test a home folder of its own there.
 */
#include "game/persistence/FileFolders.h"

#include "game/persistence/Settings.h"
#include "platform/ProgramFolder.h"
#include "support/PrivateHome.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace tesselino;
using namespace tesselino::testing;
namespace fs = std::filesystem;

namespace {

class FileFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("MORVAN_REGISTRY_ROOT", (root.path() / "registry").c_str(), 1);
        SetProgramFolder((root / "program") + "/");
    }
    // Undoes both settings, so the next test does not see this test's folders.
    void TearDown() override
    {
        ::unsetenv("MORVAN_REGISTRY_ROOT");
        SetProgramFolder("");
    }
    std::string home() const { return homeFolder.path().string(); }
    // Writes the XDG user-dirs file that names the pictures and documents folders.
    void userDirs(const std::string& text)
    {
        fs::create_directories(homeFolder.path() / ".config");
        std::ofstream(homeFolder.path() / ".config/user-dirs.dirs") << text;
    }

    TempFolder root;
    PrivateHome homeFolder{root.path() / "home"};
};

}  // namespace

TEST_F(FileFolders, TheFirstTimeMeansPicturesOrDocumentsNeverTheProgramFolder)
{
    // No pictures folder: home. Documents not made yet: its parent, then home.
    EXPECT_EQ(OpenFolder(FileKind::Pictures), home());
    EXPECT_EQ(OpenFolder(FileKind::Games), home());
    // DefaultFolder still names the game folder under Documents, although that folder does not
    // exist.
    EXPECT_EQ(DefaultFolder(FileKind::Exports), home() + "/Documents/Tesselino");

    // Folders named in user-dirs.dirs through $HOME replace the standard names once they exist.
    userDirs("# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
             "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    fs::create_directories(home() + "/Bilder");
    fs::create_directories(home() + "/Dokumente");
    EXPECT_EQ(OpenFolder(FileKind::Pictures), home() + "/Bilder");
    EXPECT_EQ(OpenFolder(FileKind::Games), home() + "/Dokumente");
    // Saving makes the game's own folder, for games and exports alike.
    EXPECT_EQ(SaveFolder(FileKind::Exports), home() + "/Dokumente/Tesselino");
    EXPECT_TRUE(fs::is_directory(home() + "/Dokumente/Tesselino"));
    // Once the game folder exists, opening games starts there instead of in the documents folder.
    EXPECT_EQ(OpenFolder(FileKind::Games), home() + "/Dokumente/Tesselino");
}

TEST_F(FileFolders, EachKindKeepsItsLastFolderWhileItExists)
{
    fs::create_directories(root / "fotos");
    fs::create_directories(root / "spiele");
    // Only the folder part of the chosen file is remembered.
    RememberFolderOf(FileKind::Pictures, (root / "fotos") + "/urlaub.jpg");
    RememberFolderOf(FileKind::Games, (root / "spiele") + "/a.ppl");
    EXPECT_EQ(OpenFolder(FileKind::Pictures), root / "fotos");
    EXPECT_EQ(SaveFolder(FileKind::Games), root / "spiele");
    EXPECT_EQ(ReadSetting("spielladenpath"), root / "spiele");  // the load dialog's own setting
    // Exports have nothing remembered yet, so they fall back to the game folder.
    EXPECT_EQ(SaveFolder(FileKind::Exports), home() + "/Documents/Tesselino");

    fs::remove_all(root / "fotos");
    // A remembered folder that is gone falls back to the first-time rule, here home, because no
    // pictures folder exists.
    EXPECT_EQ(OpenFolder(FileKind::Pictures), home());
}
