// How far the player is, through the real main window: the share laid in
// the status bar, the rims of loose pieces and the flash of a join.
#include "PlayWindowSupport.h"

#include "game/persistence/Settings.h"
#include "game/play/LooseOutlines.h"
#include "game/play/PlaySurface.h"

#include <QAction>
#include <QElapsedTimer>

namespace tesselino {
namespace {

class HowFarWindowTest : public PlayTest {
protected:
    // Where the solved picture is laid out on the field.
    static constexpr int kLeft = 200, kTop = 120;

    // Takes piece p from the store and drops it at its place in the solved
    // picture laid out at (kLeft, kTop).
    void layPiece(int p)
    {
        int position = 0;
        for (int i = 1; i <= state().StoreCount; ++i)
            if (state().Store[i] == p)
                position = i;
        ASSERT_NE(position, 0);
        const int b = state().PieceBoxSize(), s = state().SegmentSize;
        main().repositoryScrollbar()->setValue(0);
        const QPoint slot((position - 1) * b + b / 2, b / 2);
        Send(main().teilePaintBox(), QEvent::MouseButtonPress, Qt::LeftButton, slot);
        Send(main().teilePaintBox(), QEvent::MouseButtonRelease, Qt::LeftButton, slot);
        ASSERT_NE(main().play().CarriedPiece(), 0);
        const QPoint at(kLeft + state().Pieces[p].Column * s + b / 2 - main().xscrollTeileX()->value(),
                        kTop + state().Pieces[p].Row * s + b / 2 - main().xscrollTeileY()->value());
        Send(main().feldPaintBox(), QEvent::MouseMove, Qt::NoButton, at);
        Send(main().feldPaintBox(), QEvent::MouseButtonRelease, Qt::LeftButton, at);
        ASSERT_EQ(main().play().CarriedPiece(), 0);
    }

    // The part of the field view showing piece p's box at its solved place.
    QRect boxOf(int p)
    {
        const int b = state().PieceBoxSize(), s = state().SegmentSize;
        return QRect(kLeft + state().Pieces[p].Column * s - main().xscrollTeileX()->value(),
                     kTop + state().Pieces[p].Row * s - main().xscrollTeileY()->value(), b, b);
    }

    // Pixels of the field view within area that have one of the colours.
    int pixelsIn(const QImage& shown, const QRect& area, std::initializer_list<std::uint32_t> colours)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                for (std::uint32_t c : colours)
                    n += (shown.pixel(x, y) & 0xFFFFFF) == c;
        return n;
    }

    QImage shownField() { return main().feldPaintBox()->grab().toImage(); }
};

TEST_F(HowFarWindowTest, TheStatusBarShowsTheShareLaidAfterEveryJoin)
{
    startSmallGame();  // 2 x 2 pieces
    const struct {
        int piece;  // 0: nothing laid yet
        const char* share;
    } steps[] = {
        {0, "0 % gelegt"},  {1, "0 % gelegt"},         // one piece alone
        {2, "50 % gelegt"},                            // a pair
        {3, "75 % gelegt"}, {4, "Spiel ist beendet"},  // all joined: the design's text says it
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.piece);
        if (step.piece != 0)
            layPiece(step.piece);
        EXPECT_EQ(main().statusText(2), QString::fromUtf8(step.share));
    }
    testing::SaveScreenshot(main(), "main-window-share-laid");
}

TEST_F(HowFarWindowTest, ALoosePieceIsOutlinedAndAJoinedPairIsNot)
{
    startSmallGame();
    QAction* option = main().action("LoseTeile1");
    ASSERT_NE(option, nullptr);
    EXPECT_FALSE(option->isChecked());
    layPiece(1);
    const std::initializer_list<std::uint32_t> rim{LooseOutlines::kOuterColour, LooseOutlines::kInnerColour};
    EXPECT_EQ(pixelsIn(shownField(), boxOf(1), rim), 0);  // off by default
    option->trigger();
    ASSERT_TRUE(main().play().OutlineLoosePieces());
    // Two pixels round a piece of 60: a few hundred.
    EXPECT_GT(pixelsIn(shownField(), boxOf(1), rim), 200);
    layPiece(4);  // diagonal to 1: joins nothing
    EXPECT_GT(pixelsIn(shownField(), boxOf(4), rim), 200);
    testing::SaveScreenshot(main(), "main-window-loose-outline");
    option->trigger();
    EXPECT_EQ(pixelsIn(shownField(), boxOf(1), rim), 0);
    EXPECT_EQ(pixelsIn(shownField(), boxOf(4), rim), 0);
    option->trigger();
    layPiece(2);  // the neighbour of both
    const QImage joined = shownField();
    for (int p : {1, 2, 4})
        EXPECT_EQ(pixelsIn(joined, boxOf(p), rim), 0) << p;
}

TEST_F(HowFarWindowTest, TheOptionIsRemembered)
{
    {
        GameWindows first(&dialogs);
        first.main().show();
        first.main().action("LoseTeile1")->trigger();
        ASSERT_TRUE(first.main().close());
    }
    EXPECT_EQ(ReadSetting("LoseTeileHervorheben"), "1");
    GameWindows again(&dialogs);
    EXPECT_TRUE(again.main().action("LoseTeile1")->isChecked());
    EXPECT_TRUE(again.main().play().OutlineLoosePieces());
}

TEST_F(HowFarWindowTest, AJoinFlashesTheGroupsOutlineAndTheFlashEnds)
{
    startSmallGame();
    layPiece(1);
    EXPECT_FALSE(main().flashTimer()->isActive());
    const std::initializer_list<std::uint32_t> flash{PlaySurface::kFlashColour};
    const QRect pair = boxOf(1).united(boxOf(2));
    EXPECT_EQ(pixelsIn(shownField(), pair, flash), 0);
    layPiece(2);
    // The game goes on at once; the outline shows until the timer ends it.
    EXPECT_TRUE(main().flashTimer()->isActive());
    EXPECT_LE(main().flashTimer()->interval(), 300);
    EXPECT_GT(pixelsIn(shownField(), pair, flash), 200);
    // Waits for the window's own timer (without bounds on how soon it comes).
    QElapsedTimer waited;
    waited.start();
    while (main().flashTimer()->isActive() && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_FALSE(main().play().Flashing());
    EXPECT_EQ(pixelsIn(shownField(), pair, flash), 0);
}

}  // namespace
}  // namespace tesselino
