// The store of several rows through the real main window: the rows from the
// menu and the grip, clicks in every row at 100 % and zoomed along with the
// field, the returns, the note of a finished edge, and the choice kept
// over a restart.
#include "PlayWindowSupport.h"

#include "game/persistence/KeptGamePlace.h"
#include "game/play/PlaySurface.h"
#include "game/windows/play/StoreRowsHandle.h"

#include <QAction>
#include <QMenu>

namespace tesselino {
namespace {

class StoreRowsWindowTest : public PlayTest {
protected:
    int b() { return state().PieceBoxSize(); }

    // Chooses the rows through "Ansicht" -> "Lagerzeilen".
    void chooseRows(int rows)
    {
        QMenu* menu = main().storeRowsMenu();
        emit menu->aboutToShow();
        QAction* item = menu->findChild<QAction*>(QStringLiteral("Lagerzeilen%1").arg(rows));
        ASSERT_NE(item, nullptr) << rows << " rows not offered";
        item->trigger();
    }

    void clickStore(QPoint at)
    {
        Send(main().teilePaintBox(), QEvent::MouseButtonPress, Qt::LeftButton, at);
        Send(main().teilePaintBox(), QEvent::MouseButtonRelease, Qt::LeftButton, at);
    }

    // Puts the carried piece down at field view point at.
    void putDown(QPoint at)
    {
        Send(main().feldPaintBox(), QEvent::MouseMove, Qt::NoButton, at);
        Send(main().feldPaintBox(), QEvent::MouseButtonPress, Qt::LeftButton, at);
        Send(main().feldPaintBox(), QEvent::MouseButtonRelease, Qt::LeftButton, at);
    }

    // The shaded pixel in the middle of a piece's cell.
    std::uint32_t cellColour(int pieceNo)
    {
        const GridCell cell = state().CellOf(pieceNo);
        const int s = state().SegmentSize, m = state().PieceMargin();
        return state().PieceSheet.pixel(cell.Column * s + m + s / 2, cell.Row * s + m + s / 2);
    }

    QRgb storePixel(QPoint at) { return main().teilePaintBox()->grab().toImage().pixel(at) & 0xFFFFFF; }

    // Zoomed out, a view pixel is the average of a few neighbours of the
    // motif's gradient: close to the one in the middle.
    static bool Near(QRgb a, QRgb b, int tolerance)
    {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
                return false;
        return true;
    }

    // A click in a piece of row 3 takes it; a click on the transparent
    // corner of its box takes nothing. Points are store pixels.
    void expectClicksInRowThree(Zoom zoom)
    {
        const int piece = state().Store[3];  // column 1, row 3
        const QPoint corner(zoom.ToViewCeil(2), zoom.ToViewCeil(2 * b() + 2));
        clickStore(corner);
        EXPECT_EQ(play().CarriedPiece(), 0);
        EXPECT_EQ(state().FieldCount, 0);
        const QPoint middle(zoom.ToViewFloor(b() / 2), zoom.ToViewFloor(2 * b() + b() / 2));
        EXPECT_TRUE(Near(storePixel(middle), cellColour(piece), zoom.Identity() ? 0 : 12))
            << std::hex << storePixel(middle) << " " << cellColour(piece) << ": the piece is seen where it is clicked";
        clickStore(middle);
        ASSERT_NE(play().CarriedPiece(), 0);
        EXPECT_EQ(+state().Field[play().CarriedPiece()].PieceNo, piece);
        EXPECT_EQ(main().statusText(0), "11 Teile im Lager");
        putDown(QPoint(200, 150));
        EXPECT_EQ(play().CarriedPiece(), 0);
    }
};

TEST_F(StoreRowsWindowTest, ThreeRowsTakeThePieceOfTheirRowAndTakeBackReturnedPieces)
{
    startGameOf(writeMotif(240, 180));  // 12 pieces of b = 104
    ASSERT_EQ(main().teilePaintBox()->height(), b());
    chooseRows(3);
    EXPECT_EQ(main().teilePaintBox()->height(), 3 * b());
    EXPECT_EQ(play().StoreRows(), 3);
    // Four columns of three: the scroll bar moves sideways through them.
    EXPECT_EQ(main().repositoryScrollbar()->maximum(), std::max(0, 4 * b() - main().teilePaintBox()->width()));
    testing::SaveScreenshot(main(), "store_three_rows");
    expectClicksInRowThree({1, 1});

    // Back to the store: the piece is the last one, column 4, row 3.
    const int piece = state().Field[1].PieceNo;
    main().action(QStringLiteral("AlleEinzelteilezurckinsLAger1"))->trigger();
    ASSERT_EQ(state().StoreCount, 12);
    ASSERT_EQ(state().Store[12], piece);
    main().repositoryScrollbar()->setValue(main().repositoryScrollbar()->maximum());
    const int left = 3 * b() - main().repositoryScrollbar()->value();
    EXPECT_EQ(storePixel(QPoint(left + b() / 2, 2 * b() + b() / 2)), cellColour(piece));
    EXPECT_EQ(main().statusText(0), "12 Teile im Lager");
}

TEST_F(StoreRowsWindowTest, AZoomedStoreAtAQuarterHoldsFourTimesThePiecesAndTakesThemAlike)
{
    startGameOf(writeMotif(240, 180));
    main().setZoom({1, 4});
    QAction* zoomed = main().action(QStringLiteral("LagerMitzoomen1"));
    ASSERT_FALSE(zoomed->isChecked());
    zoomed->trigger();
    ASSERT_TRUE(play().StoreZoomed());
    chooseRows(3);
    EXPECT_EQ(main().teilePaintBox()->height(), (3 * b() + 3) / 4);
    EXPECT_EQ(play().StoreSpan(main().teilePaintBox()->width()), 4 * main().teilePaintBox()->width());
    testing::SaveScreenshot(main(), "store_three_rows_zoomed_quarter");
    expectClicksInRowThree({1, 4});
    // Zoomed in, twelve rows no longer fit: as many as do, and the choice stays.
    chooseRows(12);
    main().setZoom({1, 1});
    EXPECT_LT(play().StoreRows(), 12);
    EXPECT_EQ(main().teilePaintBox()->height(), play().StoreRows() * b());
    EXPECT_EQ(main().storeRowsChosen(), 12);
    main().setZoom({1, 4});
    EXPECT_EQ(play().StoreRows(), 12);
    chooseRows(3);
    // Off again: the rows at full size, as many as fit.
    zoomed->trigger();
    EXPECT_EQ(main().teilePaintBox()->height(), 3 * b());
}

TEST_F(StoreRowsWindowTest, TheGripSetsTheRowsAndStopsAtMostOfTheWindow)
{
    startGameOf(writeMotif(240, 180));
    StoreRowsHandle* grip = main().storeRowsHandle();
    // The grip moves with the rows: each event gets the point of the same
    // place on the screen, as the pointer's would.
    const auto drag = [&](int dy) {
        const QPoint from = grip->mapToGlobal(QPoint(grip->width() / 2, StoreRowsHandle::kHeight / 2));
        const QPoint to = from + QPoint(0, dy);
        Send(grip, QEvent::MouseButtonPress, Qt::LeftButton, grip->mapFromGlobal(from));
        Send(grip, QEvent::MouseMove, Qt::LeftButton, grip->mapFromGlobal(to));
        Send(grip, QEvent::MouseButtonRelease, Qt::LeftButton, grip->mapFromGlobal(to));
    };
    drag(b() + 10);
    EXPECT_EQ(play().StoreRows(), 2);
    EXPECT_EQ(main().teilePaintBox()->height(), 2 * b());
    drag(-b() / 3);  // less than half a row: stays
    EXPECT_EQ(play().StoreRows(), 2);
    drag(2000);
    const int most = play().StoreRows();
    EXPECT_GE(most, 2);
    // The field keeps a quarter of the room it shares with the store (and the field's scroll bar).
    const int shared = main().feldPaintBox()->height() + main().teilePaintBox()->height() + 16;
    EXPECT_LE(main().teilePaintBox()->height(), shared * 3 / 4);
    EXPECT_GT(main().teilePaintBox()->height() + b(), shared * 3 / 4);
    EXPECT_EQ(main().storeRowsChosen(), most);
    drag(-2000);
    EXPECT_EQ(play().StoreRows(), 1);
    EXPECT_EQ(main().teilePaintBox()->height(), b());
}

TEST_F(StoreRowsWindowTest, WhenTheEdgeIsDoneTheStripSaysSoAndItsClickShowsTheOtherPieces)
{
    startGameOf(writeMotif(240, 180));  // 4 x 3: ten edge pieces, two inner ones
    chooseRows(2);
    QAction* filter = main().action(QStringLiteral("NurRandteile1"));
    filter->trigger();
    ASSERT_TRUE(play().EdgePiecesOnly());
    for (int i = 0; i < 10; ++i) {
        ASSERT_FALSE(play().StoreEdgesDone()) << i;
        clickStore(QPoint(b() / 2, b() / 2));
        ASSERT_NE(play().CarriedPiece(), 0);
        putDown(QPoint(60 + 110 * (i % 5), 60 + 120 * (i / 5)));
    }
    EXPECT_TRUE(play().StoreEdgesDone());
    EXPECT_EQ(main().statusText(0), "0 von 2 Teilen im Lager");
    // The note in the middle of the strip, over the checkerboard.
    const QImage strip = main().teilePaintBox()->grab().toImage();
    const QPoint middle(strip.width() / 2, strip.height() / 2);
    int noteColoured = 0;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            noteColoured += (strip.pixel(x, y) & 0xFFFFFF) == 0xFFFFE1;
    EXPECT_GT(noteColoured, 3000);
    EXPECT_EQ(strip.pixel(2, 2) & 0xFFFFFF, state().StoreTile.pixel(2, 2));
    testing::SaveScreenshot(main(), "store_edge_done");
    // A click on it: the filter is off and the two inner pieces show.
    clickStore(middle);
    EXPECT_FALSE(filter->isChecked());
    EXPECT_FALSE(play().EdgePiecesOnly());
    EXPECT_EQ(play().CarriedPiece(), 0);
    EXPECT_EQ(main().statusText(0), "2 Teile im Lager");
    EXPECT_EQ(storePixel(QPoint(b() / 2, b() / 2)), cellColour(state().Store[1]));
}

TEST_F(StoreRowsWindowTest, TheRowsAndTheZoomedStoreSurviveARestart)
{
    const KeptGamePlace place{programFolder() + "../state"};
    main().KeepRunningGame(place);
    startGameOf(writeMotif(240, 180));
    main().setZoom({1, 2});
    main().action(QStringLiteral("LagerMitzoomen1"))->trigger();
    chooseRows(3);
    const int height = main().teilePaintBox()->height();
    ASSERT_EQ(height, (3 * b() + 1) / 2);
    ASSERT_TRUE(main().close());

    ScriptedDialogs nextDialogs;
    GameWindows next{&nextDialogs};
    next.main().KeepRunningGame(place);
    next.main().show();
    ASSERT_TRUE(next.main().ResumeKeptGame());
    QApplication::processEvents();
    EXPECT_TRUE(next.main().action(QStringLiteral("LagerMitzoomen1"))->isChecked());
    EXPECT_EQ(next.main().storeRowsChosen(), 3);
    EXPECT_EQ(next.main().play().StoreRows(), 3);
    EXPECT_EQ(next.main().teilePaintBox()->height(), height);
    EXPECT_EQ(next.main().currentView().StoreRows, 3);
}

}  // namespace
}  // namespace tesselino
