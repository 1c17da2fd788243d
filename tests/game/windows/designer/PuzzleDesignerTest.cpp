/*
 * Tests the edge designer, which edits the shared CurveTable: drawing a curve with its handles,
 * dragging points that snap to a ten-unit grid, adding and deleting curves within limits, refusing
 * to open during a game, and keeping an edited curve across a restart so it shapes the next new
 * game. The fixture fills the table with the built-in curves and calls prepare() before each test;
 * a test that changes a curve behind the designer's back calls prepare() again so the handles
 * match. Mouse input goes straight to the paint box handlers with pixel coordinates.
 */
#include "game/windows/main/WindowTestSupport.h"
#include "support/ScriptedDialogs.h"

#include "game/GameWindows.h"
#include "game/engine/CurveTable.h"
#include "game/engine/EdgeCurves.h"
#include "game/engine/GameState.h"
#include "game/engine/NewGameCommand.h"
#include "game/engine/RandomGenerator.h"
#include "game/windows/designer/UnitPuzzleDesigner.h"
#include "game/windows/kit/PaintBox.h"
#include "game/windows/play/UnitMain.h"
#include "platform/BitmapFile.h"
#include "widgets/TFloat.h"
#include "widgets/TTexturpanel.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace tesselino {
namespace {

using testing::ScriptedDialogs;

class PuzzleDesignerTest : public testing::WindowTest {
protected:
    // Members are built before this body runs, so the designer already holds the table when the
    // curves are installed, and prepare() then sees them.
    PuzzleDesignerTest()
    {
        InstallBuiltInCurves(curves);
        designer.prepare();
    }

    // Drags point i of the current curve by (dx, dy) pixels.
    void drag(int i, int dx, int dy)
    {
        const QPoint at = designer.handles()[i];
        // The drag goes through a midway move before the final one, so the point follows the mouse
        // over more than one step; the midpoint uses integer halves, for example -15 / 2 = -7.
        designer.PaintBox1MouseDown(Qt::LeftButton, at.x(), at.y());
        designer.PaintBox1MouseMove(at.x() + dx / 2, at.y() + dy / 2);
        designer.PaintBox1MouseMove(at.x() + dx, at.y() + dy);
        designer.PaintBox1MouseUp(Qt::LeftButton, at.x() + dx, at.y() + dy);
    }

    ScriptedDialogs dialogs;
    CurveTable curves;
    // Declared after curves and dialogs, which it takes as references, so both exist before it.
    TformPuzzleDesigner designer{curves, dialogs};
};

TEST_F(PuzzleDesignerTest, DrawsTheCurrentCurveWithItsHandles)
{
    // The built-in set holds two curves, so the spin box runs from 1 to 2 and the first curve is
    // selected.
    EXPECT_EQ(designer.currentCurve(), 1);
    EXPECT_EQ(designer.SpinEdit1->minimum(), 1);
    EXPECT_EQ(designer.SpinEdit1->maximum(), 2);
    for (int i = 0; i < CurveRecord::kStoredPoints; ++i) {
        const CurvePoint p = curves[1].P[i];
        // Each handle sits at the point plus an offset of 100 pixels in both directions, so point
        // (30, -10) would show at (130, 90).
        EXPECT_EQ(designer.handles()[i], QPoint(p.x + 100, p.y + 100)) << i;
        // The mirror is drawn last and may cross a handle: look for its colour around it.
        const unsigned colour = i % 3 == 2 ? 0xFFFF00u : 0xFF0000u;
        bool found = false;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                found |= (designer.picture().pixel(designer.handles()[i] + QPoint(dx, dy)) & 0xFFFFFF) == colour;
        EXPECT_TRUE(found) << i;
    }
    // Two background shades and a grid line between them; (10, 15) lies on the line and has the
    // same shade as (5, 5).
    EXPECT_EQ(designer.picture().pixel(5, 5) & 0xFFFFFF, 0xC8C8C8u);
    EXPECT_EQ(designer.picture().pixel(15, 15) & 0xFFFFFF, 0xD2D2D2u);
    EXPECT_EQ(designer.picture().pixel(10, 15) & 0xFFFFFF, 0xC8C8C8u) << "grid line";
    // The tab above the cell is black; the mirror's straight sides cover the cell's in grey.
    int black = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 450; ++x)
            black += (designer.picture().pixel(x, y) & 0xFFFFFF) == 0;
    // Counts dark pixels in the band above the cell instead of testing single pixels, so the exact
    // path of the tab does not matter.
    EXPECT_GT(black, 50);
    EXPECT_EQ(designer.picture().pixel(225, 350) & 0xFFFFFF, 0x808080u);
    // Resizing to the same size triggers a layout pass before the screenshot.
    designer.resize(designer.size());
    testing::SaveScreenshot(designer, QStringLiteral("edge-designer"));
}

TEST_F(PuzzleDesignerTest, ItsWindowShowsTheToolbarAlignedAndTheLeftPanelReadableFromTheFirstShowOn)
{
    designer.show();  // no resize, no event loop
    const int toolbar = designer.Texturpanel1->width();
    // Checked straight after show(), without an event loop, so the layout must already be right
    // when the window first appears: Float2 ends 5 pixels inside the toolbar and Float1 ends 5
    // pixels before Float2.
    EXPECT_EQ(designer.Float2->x() + designer.Float2->width(), toolbar - 5);
    EXPECT_EQ(designer.Float1->x() + designer.Float1->width(), designer.Float2->x() - 5);
    EXPECT_EQ(designer.size(), QSize(578, 490));
    EXPECT_LT(designer.PaintBox1->geometry().right(), designer.PaintBox1->parentWidget()->width());

    // The panel behind "Aktuelles Teil" has the window's face, so the label can be read.
    const QImage shot = designer.grab().toImage();
    QLabel* label = designer.findChild<QLabel*>("Label1");
    ASSERT_NE(label, nullptr);
    QWidget* panel = label->parentWidget();
    const QPoint aboveLabel = panel->mapTo(&designer, QPoint(3, 3));
    // (3, 3) in the panel lies above the label, where only the panel's own background shows.
    EXPECT_EQ(shot.pixelColor(aboveLabel), panel->palette().color(QPalette::Window));
    int dark = 0;
    for (int y = 0; y < label->height(); ++y)
        for (int x = 0; x < label->width(); ++x)
            dark += qGray(shot.pixel(label->mapTo(&designer, QPoint(x, y)))) < 64;
    // Above 20 dark pixels means text was drawn; under a third of the label's area means the
    // background itself is not dark.
    EXPECT_GT(dark, 20) << "the label's text";
    EXPECT_LT(dark, label->width() * label->height() / 3) << "a dark background";
    testing::SaveScreenshot(designer, QStringLiteral("edge-designer-first-show"));
    designer.hide();
}

TEST_F(PuzzleDesignerTest, DraggingRoundsToTheTenUnitGrid)
{
    struct Case {
        CurvePoint start;
        int dx, dy;
        CurvePoint expected;
    };
    // Worked cases: 30 + 14 = 44 snaps to 40, 30 + 15 = 45 to 50, -10 - 6 = -16 to -20, -10 - 4 =
    // -14 to -10, and (30 - 15, -10 + 25) = (15, 15) to (20, 20).
    const Case cases[] = {
        {{30, -10}, 14, 0, {40, -10}}, {{30, -10}, 15, 0, {50, -10}},  {{30, -10}, 0, -6, {30, -20}},
        {{30, -10}, 0, -4, {30, -10}}, {{30, -10}, -15, 25, {20, 20}},  // halves go toward the greater value
    };
    for (const Case& c : cases) {
        curves[1].P[1] = c.start;
        // Updates the handles to the point just written, so the drag starts on it.
        designer.prepare();
        drag(1, c.dx, c.dy);
        EXPECT_EQ(curves[1].P[1], c.expected) << c.dx << "," << c.dy;
    }
    // Once released, moving the mouse changes nothing.
    const CurveRecord before = curves[1];
    designer.PaintBox1MouseMove(300, 300);
    EXPECT_EQ(curves[1], before);

    // A click on the empty drawing area picks nothing.
    designer.PaintBox1MouseDown(Qt::LeftButton, 420, 420);
    designer.PaintBox1MouseMove(100, 100);
    EXPECT_EQ(curves[1], before);
    // Other buttons pick nothing either.
    const QPoint at = designer.handles()[4];
    designer.PaintBox1MouseDown(Qt::RightButton, at.x(), at.y());
    designer.PaintBox1MouseMove(at.x() + 30, at.y());
    EXPECT_EQ(curves[1], before);
}

TEST_F(PuzzleDesignerTest, NewPartCopiesTheCurrentCurveUpToTheNameableLimit)
{
    // Curve 2 is selected first, so the new curve copies it.
    designer.SpinEdit1->setValue(2);
    designer.Button1->click();
    ASSERT_EQ(curves.CurveCount(), 3);
    EXPECT_EQ(curves[3], curves[2]);
    EXPECT_EQ(designer.currentCurve(), 3);
    EXPECT_EQ(designer.SpinEdit1->maximum(), 3);

    // Up to kMaxNamedCurve curves can be added with no message; the click after that is refused
    // with one message, and the count stays the same.
    while (curves.CurveCount() < CurveTable::kMaxNamedCurve)
        designer.Button1->click();
    EXPECT_TRUE(dialogs.messages.empty());
    designer.Button1->click();
    EXPECT_EQ(curves.CurveCount(), CurveTable::kMaxNamedCurve);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Kanten-Designer");
}

TEST_F(PuzzleDesignerTest, DeletingMovesTheOthersUpAndKeepsTheLastCurve)
{
    designer.SpinEdit1->setValue(2);
    designer.Button1->click();  // 3 = copy of 2
    // Changing curve 3 makes it differ from curve 2, so the test can tell that it moved up into
    // slot 2 after the deletion.
    curves[3].P[0] = {0, -50};
    const CurveRecord third = curves[3];
    designer.SpinEdit1->setValue(2);
    designer.Button2->click();
    ASSERT_EQ(curves.CurveCount(), 2);
    EXPECT_EQ(curves[2], third);
    EXPECT_EQ(designer.currentCurve(), 2);

    // At the last curve, deleting selects the new last one.
    designer.Button2->click();
    EXPECT_EQ(curves.CurveCount(), 1);
    EXPECT_EQ(designer.currentCurve(), 1);
    EXPECT_EQ(designer.SpinEdit1->value(), 1);

    // The only curve stays.
    designer.Button2->click();
    EXPECT_EQ(curves.CurveCount(), 1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Kanten-Designer");
}

TEST_F(PuzzleDesignerTest, RefusesToOpenWhileAGameRuns)
{
    // The true argument tells the designer that a game runs, so it stays hidden and shows only the
    // abort message.
    designer.Open(true);
    EXPECT_FALSE(designer.isVisible());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Spiel abbrechen");
}

TEST_F(PuzzleDesignerTest, AnEditedCurveReachesTheNextNewGameAfterARestart)
{
    CurveRecord edited;
    {
        // The inner scope ends this window set, so the second one below must read the curve table
        // back from where the first one kept it.
        GameWindows windows(&dialogs);
        windows.main().show();
        auto* own = windows.main().findChild<TformPuzzleDesigner*>();
        ASSERT_NE(own, nullptr);
        own->prepare();
        ASSERT_GE(windows.main().state().Curves.CurveCount(), 2);
        // Keep only curve 1, and give it a deeper tab.
        while (windows.main().state().Curves.CurveCount() > 1) {
            own->SpinEdit1->setValue(2);
            own->Button2->click();
        }
        own->SpinEdit1->setValue(1);
        const QPoint top = own->handles()[5];  // P5, a point on the curve
        own->PaintBox1MouseDown(Qt::LeftButton, top.x(), top.y());
        // Drags point 5 up by 30 pixels; snapping keeps the result on the grid.
        own->PaintBox1MouseMove(top.x(), top.y() - 30);
        own->PaintBox1MouseUp(Qt::LeftButton, top.x(), top.y() - 30);
        // Copied before the windows go, for comparison after the restart.
        edited = windows.main().state().Curves[1];
        windows.main().close();
    }
    GameWindows restarted(&dialogs);
    GameState& game = restarted.main().state();
    // The restart must bring back exactly the single edited curve.
    ASSERT_EQ(game.Curves.CurveCount(), 1);
    EXPECT_EQ(game.Curves[1], edited);

    NewGameChoice choice;
    choice.Settings = {programFolder() + "motif.bmp", 15, 2, 3};
    choice.Motif = Picture(60, 45, 24);
    choice.Motif.fill(0x336699);
    // The motif must exist as a bitmap file at the configured path for the new game to start.
    ASSERT_TRUE(WriteBitmapFile(choice.Settings.MotifPath, choice.Motif, 24));
    // A fixed seed makes the piece layout the same on every run.
    RandomGenerator random(7);
    StartNewGame(game, choice, random, dialogs);
    ASSERT_GT(game.PieceCount, 0);
    bool usesCurve = false;
    for (int p = 1; p <= game.PieceCount; ++p)
        for (std::int32_t r :
             {game.Pieces[p].EdgeTop, game.Pieces[p].EdgeRight, game.Pieces[p].EdgeBottom, game.Pieces[p].EdgeLeft}) {
            // With one curve left, each edge must take one of these three values, and usesCurve
            // requires at least one nonzero edge, so the edited curve is in use.
            EXPECT_TRUE(r == 0 || r == 1 || r == 65) << r;
            usesCurve |= r != 0;
        }
    EXPECT_TRUE(usesCurve);
}

TEST(DesignerGrid, SnapsToTheNearestTenHalvesUp)
{
    // Halves go toward the greater value: 45 gives 50, -15 gives -10, -5 gives 0, while -16 and -6
    // round down to -20 and -10.
    const std::pair<int, int> cases[] = {{44, 40},   {45, 50}, {-14, -10}, {-15, -10},
                                         {-16, -20}, {0, 0},   {-5, 0},    {-6, -10}};
    for (auto [in, out] : cases)
        EXPECT_EQ(TformPuzzleDesigner::SnapToGrid(in), out) << in;
}

}  // namespace
}  // namespace tesselino
