// The end of a game in the main window: the end window's report, the best
// times kept in the player's data folder, the strip gone and the finished
// picture shown whole; the end window and the best times window themselves.
#include "PlayWindowSupport.h"

#include "game/persistence/BestTimes.h"
#include "game/play/FinishedView.h"
#include "game/play/PlaySurface.h"
#include "game/windows/persistence/ScriptedWindows.h"
#include "game/windows/play/UnitBestzeiten.h"
#include "game/windows/play/UnitFertig.h"
#include "support/ExpectMessage.h"
#include "support/FileContents.h"
#include "widgets/TMVButton.h"

#include <QAction>
#include <QLabel>
#include <QTreeWidget>

#include <filesystem>

namespace tesselino {
namespace {

using testing::Bytes;
using testing::ReadAll;

class FinishTest : public PlayTest {
protected:
    // Lays every piece of the running game in its place.
    void playToTheEnd()
    {
        GameState& state = windows.main().state();
        const int s = state.SegmentSize;
        while (state.StoreCount > 0) {
            const GridCell cell = state.CellOf(state.Store[1]);
            placeNextPiece(300 + cell.Column * s, 200 + cell.Row * s);
        }
    }
    std::string bestTimesPath() const { return homeFolder() + "/.local/share/tesselino/bestzeiten.txt"; }
};

TEST_F(FinishTest, TheEndReportsTimePiecesAndBestTimeThenShowsTheWholePicture)
{
    startSmallGame();
    TformMain& main = windows.main();
    GameState& state = main.state();
    playToTheEnd();
    ASSERT_TRUE(state.Finished);
    ASSERT_EQ(dialogs.completions.size(), 1u);
    const CompletionReport& report = dialogs.completions[0];
    EXPECT_EQ(dialogs.messages.back().caption, "Herzlichen Glückwunsch!");
    EXPECT_EQ(report.PlayMs, state.FinalMs);
    EXPECT_EQ(report.PieceCount, 4);
    EXPECT_EQ(report.Place, 1);
    EXPECT_EQ(report.BestMs, report.PlayMs);
    EXPECT_FALSE(report.BestDate.empty());

    // The strip has gone and the picture lies whole in the view, centred.
    EXPECT_TRUE(main.teilePaintBox()->isHidden());
    EXPECT_TRUE(main.repositoryScrollbar()->isHidden());
    EXPECT_TRUE(main.findChild<QWidget*>(QStringLiteral("storeRowsHandle"))->isHidden());
    // The pieces were built near the field's top left corner, where no view
    // could centre them: the picture moved to the field's middle.
    const Rect picture = FinishedPictureRect(state);
    EXPECT_EQ(picture, (Rect{940, 740, 1060, 860}));
    const Zoom zoom = main.play().CurrentZoom();
    EXPECT_EQ(zoom, (Zoom{1, 1}));  // small pictures are not enlarged
    const Point scroll = main.play().FieldScroll();
    EXPECT_EQ(main.xscrollTeileX()->value(), scroll.x);
    EXPECT_EQ(main.xscrollTeileY()->value(), scroll.y);
    const int viewW = main.feldPaintBox()->width(), viewH = main.feldPaintBox()->height();
    const int left = zoom.ToViewFloor(picture.left - scroll.x), right = zoom.ToViewFloor(picture.right - scroll.x);
    const int top = zoom.ToViewFloor(picture.top - scroll.y), bottom = zoom.ToViewFloor(picture.bottom - scroll.y);
    EXPECT_GE(left, 0);
    EXPECT_GE(top, 0);
    EXPECT_NEAR(left, viewW - right, 1);
    EXPECT_NEAR(top, viewH - bottom, 1);
    // And the field picture shows it there, not what lay there before.
    const Rect shown = main.play().FieldViewRect();
    EXPECT_EQ(shown.intersected(picture), picture);
    const QImage screen = main.feldPaintBox()->grab().toImage();
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    EXPECT_EQ(screen.pixel(cx, cy) & 0xFFFFFFu,
              state.FieldPicture.pixel(picture.left + picture.width() / 2, picture.top + picture.height() / 2));
    testing::SaveScreenshot(main, "main_window_finished_whole");

    // The time is in the player's best times, under the motif's checksum.
    bool listed = false;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<TformBestzeiten*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        listed = window->ListView1->topLevelItemCount() == 1;
        EXPECT_EQ(window->ListView1->topLevelItem(0)->text(0), QStringLiteral("motiv.bmp"));
        EXPECT_EQ(window->ListView1->topLevelItem(0)->text(1), QStringLiteral("4"));
        window->MVButton1->click();
    });
    main.action(QStringLiteral("Bestzeiten1"))->trigger();
    EXPECT_TRUE(listed);
    EXPECT_TRUE(std::filesystem::exists(bestTimesPath()));

    // A new game brings the strip back.
    dialogs.answer(DialogAnswer::Yes);
    newGame([](TformNeuSpiel& dialog) { dialog.MVButton1Click(); });
    ASSERT_TRUE(state.Running);
    EXPECT_FALSE(state.Finished);
    EXPECT_FALSE(main.teilePaintBox()->isHidden());
    EXPECT_FALSE(main.findChild<QWidget*>(QStringLiteral("storeRowsHandle"))->isHidden());
    EXPECT_EQ(main.teilePaintBox()->height(), state.PieceBoxSize());
}

TEST_F(FinishTest, TheEndWindowsButtonsStartANewGameOrExportThePicture)
{
    startSmallGame();
    dialogs.completionAnswers.push_back(CompletionChoice::ExportPicture);
    const std::string exported = programFolder() + "fertig.png";
    dialogs.chooseFile(exported);
    playToTheEnd();
    QCoreApplication::processEvents();  // the export follows once the drop is done
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_EQ(dialogs.fileDialogs[0].request.title, "Fertiges Puzzle exportieren");
    // The first export goes into the game's folder in the documents, made for it.
    EXPECT_EQ(dialogs.fileDialogs[0].request.initialFolder, homeFolder() + "/Documents/Tesselino");
    EXPECT_TRUE(std::filesystem::is_directory(homeFolder() + "/Documents/Tesselino"));
    const Bytes png = ReadAll(exported);
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');

    // "Neues Spiel" after a second game of the same puzzle.
    dialogs.answer(DialogAnswer::Yes);  // the finished game is given up for it
    startSmallGame();
    dialogs.completionAnswers.push_back(CompletionChoice::NewGame);
    playToTheEnd();
    // The new game dialog; left with Abbruch, it asks nothing.
    bool dialogShown = false;
    QTimer::singleShot(50, [&] {
        auto* dialog = qobject_cast<TformNeuSpiel*>(QApplication::activeModalWidget());
        dialogShown = dialog != nullptr;
        if (dialog)
            dialog->reject();
    });
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(dialogs.completions.size(), 2u);
    // The same motif and piece count: the second time is in the same list.
    EXPECT_TRUE(dialogs.completions[1].Place == 1 || dialogs.completions[1].Place == 2);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(FinishTest, ATimeThatCannotBeWrittenIsToldOnceAfterTheEndWindow)
{
    startSmallGame();
    // Nobody, root included, makes folders under /proc: the list reads as
    // empty, its write fails.
    const std::string data = "/proc/self/keine-daten";
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);  // the test's home puts the old value back
    playToTheEnd();
    TformMain& main = windows.main();
    ASSERT_TRUE(main.state().Finished);
    ASSERT_EQ(dialogs.completions.size(), 1u);
    EXPECT_EQ(dialogs.completions[0].Place, 1);
    ASSERT_GE(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[dialogs.messages.size() - 2].caption, "Herzlichen Glückwunsch!");
    testing::ExpectMessage(dialogs.messages.back(),
                           {.caption = "Fehler",
                            .text = "Ihre Zeit konnte nicht in die Bestzeiten eingetragen werden:\n"
                                    "Datei " +
                                    data +
                                    "/tesselino/bestzeiten.txt kann nicht erstellt werden (Die Datei oder der "
                                    "Ordner existiert nicht).\n"
                                    "Die bisherigen Bestzeiten bleiben erhalten.",
                            .icon = MessageIcon::Error});
    // The end went on: the strip is gone. Looking at the best times tells nothing more.
    EXPECT_TRUE(main.teilePaintBox()->isHidden());
    const std::size_t told = dialogs.messages.size();
    QTimer::singleShot(0, [] {
        if (auto* window = qobject_cast<TformBestzeiten*>(QApplication::activeModalWidget()))
            window->MVButton1->click();
    });
    main.action(QStringLiteral("Bestzeiten1"))->trigger();
    EXPECT_EQ(dialogs.messages.size(), told);
}

TEST_F(FinishTest, TheEndWindowShowsTheCongratulationWithTimeAndBestTime)
{
    TformFertig window;
    CompletionReport report;
    report.PlayMs = 754321;
    report.PieceCount = 160;
    report.BestMs = 601000;
    report.BestPlayer = "Anna";
    report.BestDate = "14.12.2026";
    report.Place = 3;
    const QString text = QString::fromUtf8("Das Puzzlespiel ist beendet - die Uhr wurde angehalten.\n"
                                           "Sie können das fertige Puzzlebild nun exportieren oder das Spiel "
                                           "speichern.");
    CompletionChoice choice = CompletionChoice::Ok;
    testing::WhenShown(window, [&] {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Herzlichen Glückwunsch!"));
        EXPECT_EQ(window.Label1->text(), text);
        EXPECT_EQ(window.Label2->text(), QStringLiteral("Ihre Zeit:\nTeile:\nBestzeit:"));
        EXPECT_EQ(window.Label3->text(), QStringLiteral("0:12:34\n160\n0:10:01 (Anna, 14.12.2026)"));
        EXPECT_EQ(window.Label4->text(), QStringLiteral("Platz 3 unter den zehn besten Zeiten für dieses Motiv."));
        EXPECT_EQ(window.MVButton1->caption(), QStringLiteral("OK"));
        EXPECT_EQ(window.MVButton2->caption(), QStringLiteral("Neues Spiel"));
        EXPECT_EQ(window.MVButton3->caption(), QStringLiteral("Bild exportieren"));
        testing::SaveScreenshot(window, "end_window");
        window.MVButton3->click();
    });
    choice = window.Execute(QStringLiteral("Herzlichen Glückwunsch!"), text, report);
    EXPECT_EQ(choice, CompletionChoice::ExportPicture);

    report.Place = 1;
    report.BestMs = report.PlayMs;
    report.BestPlayer.clear();
    testing::WhenShown(window, [&] {
        EXPECT_EQ(window.Label3->text(), QStringLiteral("0:12:34\n160\n0:12:34 (14.12.2026)"));
        EXPECT_EQ(window.Label4->text(), QStringLiteral("Das ist eine neue Bestzeit!"));
        window.reject();  // the close box: OK
    });
    EXPECT_EQ(window.Execute(QStringLiteral("x"), text, report), CompletionChoice::Ok);
}

TEST_F(FinishTest, TheBestTimesWindowListsEachPuzzleFastestFirst)
{
    BestTimes times;
    times.Add({1, 160, 900000, "2026-12-14", "Anna", "katze.jpg"});
    times.Add({1, 160, 700000, "2026-12-15", "Bert\nZwei", "katze.jpg"});
    times.Add({2, 48, 300000, "2026-12-01", "Anna", "berge.png"});
    TformBestzeiten window;
    window.fill(times);
    QTreeWidget& list = *window.ListView1;
    ASSERT_EQ(list.topLevelItemCount(), 3);
    auto row = [&](int i) {
        QStringList cells;
        for (int c = 0; c < 6; ++c)
            cells << list.topLevelItem(i)->text(c);
        return cells.join(QLatin1Char('|'));
    };
    EXPECT_EQ(row(0), QStringLiteral("berge.png|48|1|0:05:00|Anna|01.12.2026"));
    EXPECT_EQ(row(1), QStringLiteral("katze.jpg|160|1|0:11:40|Bert Zwei|15.12.2026"));
    EXPECT_EQ(row(2), QStringLiteral("||2|0:15:00|Anna|14.12.2026"));
    testing::SaveScreenshot(window, "best_times_window");

    window.fill(BestTimes{});
    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_TRUE(window.Label1->text().startsWith(QStringLiteral("Noch keine Bestzeiten")));
}

}  // namespace
}  // namespace tesselino
