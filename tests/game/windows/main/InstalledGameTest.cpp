// The game installed for everyone: its data folder is the package's and
// read-only to the player, whose edited curves live in their own folder.
#include "WindowTestSupport.h"

#include "game/GameWindows.h"
#include "game/engine/ShapesFile.h"
#include "game/windows/designer/UnitPuzzleDesigner.h"
#include "game/windows/play/UnitMain.h"
#include "platform/ProgramFolder.h"
#include "support/FileContents.h"
#include "support/ScriptedDialogs.h"

#include <QSpinBox>
#include <gtest/gtest.h>

#include <filesystem>

namespace tesselino {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedDialogs;

// Simulates an installed game. The shipped shapes file is made read-only, write permission is
// removed from the program folder, and XDG_DATA_HOME points at a "daten" folder beside it, where
// the player's copy is expected.
class InstalledGameTest : public testing::WindowTest {
protected:
    InstalledGameTest()
    {
        shipped_ = programFolder() + kShapesFileName;
        // These bytes are read before the permissions change and are compared after each session
        // to show the shipped file was never rewritten.
        shippedBytes_ = testing::ReadAll(shipped_);
        dataHome_ = programFolder() + "../daten";
        setenv("XDG_DATA_HOME", dataHome_.c_str(), 1);
        // Only read bits are left, so nobody, not even the owner, can write the file.
        fs::permissions(shipped_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // Without write bits on the folder, no new file can be created beside the program either.
        fs::permissions(programFolder(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        SetProgramFolder(programFolder(), true);
    }
    ~InstalledGameTest() override
    {
        // Owner rights come back so the test folder can be removed afterwards; the variable is
        // unset so later tests use the default data home.
        fs::permissions(programFolder(), fs::perms::owner_all, fs::perm_options::add);
        unsetenv("XDG_DATA_HOME");
    }

    // This file exists only once an edited curve has been saved.
    std::string playerCopy() const { return dataHome_ + "/tesselino/" + kShapesFileName; }

    ScriptedDialogs dialogs;
    std::string shipped_;
    std::vector<std::uint8_t> shippedBytes_;
    std::string dataHome_;
};

TEST_F(InstalledGameTest, QuittingWithoutEditsWritesNothingAndEditedCurvesComeBackFromThePlayersCopy)
{
    // Three sessions: quit untouched, edit one curve and quit, then restart.
    CurveRecord shippedFirst;
    {
        GameWindows windows(&dialogs);
        windows.main().show();
        ASSERT_GE(windows.main().state().Curves.CurveCount(), 2) << "the shipped curves are read";
        shippedFirst = windows.main().state().Curves[1];
        ASSERT_TRUE(windows.main().close());
    }
    // Quitting without edits must neither report anything, create the player's copy, nor touch the
    // shipped file.
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(fs::exists(playerCopy()));
    EXPECT_EQ(testing::ReadAll(shipped_), shippedBytes_);

    CurveRecord edited;
    {
        GameWindows windows(&dialogs);
        windows.main().show();
        auto* designer = windows.main().findChild<TformPuzzleDesigner*>();
        ASSERT_NE(designer, nullptr);
        designer->prepare();
        designer->SpinEdit1->setValue(1);
        // Handle 5 is pressed, dragged 30 pixels up and released at the same x, which changes
        // Curves[1].
        const QPoint point = designer->handles()[5];
        designer->PaintBox1MouseDown(Qt::LeftButton, point.x(), point.y());
        designer->PaintBox1MouseMove(point.x(), point.y() - 30);
        designer->PaintBox1MouseUp(Qt::LeftButton, point.x(), point.y() - 30);
        edited = windows.main().state().Curves[1];
        ASSERT_TRUE(windows.main().close());
    }
    EXPECT_TRUE(dialogs.messages.empty());
    // The edit lands in the player's copy while the shipped file stays byte for byte the same.
    EXPECT_TRUE(fs::exists(playerCopy()));
    EXPECT_EQ(testing::ReadAll(shipped_), shippedBytes_);

    GameWindows restarted(&dialogs);
    // The restarted game reads the edited curve back, and it differs from the shipped one.
    EXPECT_EQ(restarted.main().state().Curves[1], edited);
    EXPECT_FALSE(edited == shippedFirst);
}

}  // namespace
}  // namespace tesselino
