/*
 * Tests that a running game is kept in a state folder and comes back at the next start: at close,
 * on SIGTERM in a child process, after 30 seconds of unkept change, and with its clock and view.
 * Each test builds its game with playAFewMoves, compares games by the one-line Standing text, and
 * plays a next start with startAgain, which makes another window set on the same place. startAgain
 * calls KeepRunningGame, then show, then ResumeKeptGame, which is the order a start follows. The
 * other tests cover what must not be lost: the kept file on aborts, refused dialogs and failed
 * writes, damaged kept games, kept games without their motif, a second program and a state folder
 * that is a file.
 */
#include "PlayWindowSupport.h"

#include "game/persistence/KeptGamePlace.h"
#include "game/persistence/LoadGameFromFile.h"
#include "game/persistence/SaveGameToFile.h"
#include "game/persistence/ViewState.h"
#include "game/play/PlaySurface.h"
#include "game/play/SurfaceTexts.h"
#include "platform/FileBytes.h"
#include "platform/TickCounter.h"
#include "support/ExpectMessage.h"
#include "support/FileContents.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QProcess>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <sys/resource.h>

namespace tesselino {
namespace {

namespace fs = std::filesystem;

// The places, links and store order of a game, as one line of text.
std::string Standing(const GameState& game)
{
    std::ostringstream out;
    // Field and Store are indexed from 1 up to their counts, so index 0 never shows in the text.
    for (int k = 1; k <= game.FieldCount; ++k) {
        const FieldPiece& f = game.Field[k];
        out << f.PieceNo << '@' << f.X << ',' << f.Y << '[' << f.LinkTop << ' ' << f.LinkRight << ' ' << f.LinkBottom
            << ' ' << f.LinkLeft << "] ";
    }
    // The bar splits field from store, so a piece moved from one to the other changes the text
    // even when the numbers stay the same.
    out << "| store";
    for (int p = 1; p <= game.StoreCount; ++p)
        out << ' ' << game.Store[p];
    return out.str();
}

class KeptGameWindowTest : public PlayTest {
protected:
    // Every test of this fixture keeps into this folder through place, unless it replaces place,
    // as the child process does.
    std::string stateFolder = programFolder() + "../state";
    KeptGamePlace place{stateFolder};

    // A 4 x 3 puzzle of 60-pixel pieces, three of them laid, two joined.
    // The motif goes to motifFolder when given.
    void playAFewMoves(const std::string& motifFolder = {})
    {
        // At 60 pixels a piece, 240 x 180 makes 4 columns by 3 rows, the 12 pieces that the other
        // tests count.
        std::string motif = writeMotif(240, 180);
        if (!motifFolder.empty()) {
            // The copy overwrites, so a motif left by an earlier test does not stop it.
            fs::copy_file(motif, motifFolder + "/motiv.bmp", fs::copy_options::overwrite_existing);
            motif = motifFolder + "/motiv.bmp";
        }
        startGameOf(motif);
        // startGameOf reports its failures through gtest; returning here keeps the moves off a
        // game that never started.
        if (HasFatalFailure())
            return;
        GameState& state = windows.main().state();
        // Pieces 1 and 2 (neighbours) and 12 first in the strip.
        std::vector<int> order{1, 2, 12};
        for (int p = 1; p <= state.StoreCount; ++p)
            if (state.Store[p] != 1 && state.Store[p] != 2 && state.Store[p] != 12)
                order.push_back(state.Store[p]);
        for (int p = 1; p <= state.StoreCount; ++p)
            state.Store[p] = order[p - 1];
        for (int move = 0; move < 3; ++move) {
            // Each move takes the first store piece and drops it at its own grid cell, so pieces 1
            // and 2 land as neighbours and join; for example, column 1 and row 0 give the drop
            // (100, 30). The third move puts piece 12 at (500, 300), apart from both.
            const GridCell cell = state.CellOf(state.Store[1]);
            placeNextPiece(move == 2 ? 500 : 40 + cell.Column * 60, move == 2 ? 300 : 30 + cell.Row * 60);
        }
        // An ASSERT in a void helper only ends the helper; callers go on, so later failures may
        // follow a broken setup.
        ASSERT_EQ(state.FieldCount, 3);
        ASSERT_NE(state.Field[1].LinkRight, 0);  // the first two joined
    }

    // The kept game as a load finds it.
    std::string keptStanding()
    {
        GameState kept;
        // No answers are scripted, so a load that asks a question gets none. Any outcome but
        // Loaded gives "not loaded", which no Standing text equals.
        ScriptedDialogs quiet;
        if (LoadGameFromFile(kept, quiet, place.gamePath()).Outcome != LoadOutcome::Loaded)
            return "not loaded";
        return Standing(kept);
    }

    // Plays a few moves on a motif of its own folder, keeps them, closes, and
    // takes the motif away. Returns where the motif was and where it went.
    std::pair<std::string, std::string> keepAGameAndLoseItsMotif()
    {
        const std::string pictures = programFolder() + "bilder";
        fs::create_directories(pictures);
        // KeepRunningGame comes before the moves, so the close then keeps the game without asking.
        windows.main().KeepRunningGame(place);
        playAFewMoves(pictures);
        EXPECT_TRUE(windows.main().close());
        const std::string motif = pictures + "/motiv.bmp", away = programFolder() + "motiv-weg.bmp";
        // The motif is moved, not deleted, so a test can put it back with the pair returned.
        fs::rename(motif, away);
        return {motif, away};
    }

    // A second program on the same folders, as the next start.
    struct NextStart {
        ScriptedDialogs dialogs;
        GameWindows windows{&dialogs};
    };
    // Returns the new program, already resumed. The test's own windows stays alive meanwhile,
    // which ASecondProgramNeitherResumesNorKeepsAndSaysSo uses to have two programs on one place.
    std::unique_ptr<NextStart> startAgain()
    {
        auto next = std::make_unique<NextStart>();
        // The place must be set before ResumeKeptGame, which reads the kept game from it.
        next->windows.main().KeepRunningGame(place);
        next->windows.main().show();
        next->windows.main().ResumeKeptGame();
        return next;
    }
};

// The program in a child process: plays, reports the field, takes one more
// piece into the hand and waits in the message loop for its end.
TEST_F(KeptGameWindowTest, ChildProcessPlaysAndWaits)
{
    // The parent test sets this variable to its state folder; a plain run of the suite skips this
    // test.
    const char* folder = std::getenv("TESSELINO_KEPT_CHILD");
    if (!folder)
        GTEST_SKIP() << "runs only as the child of SigtermKeepsTheGameForTheNextStart";
    place = KeptGamePlace(folder);
    windows.main().KeepRunningGame(place);
    // The motif outlives this process's folders.
    playAFewMoves(fs::path(folder).parent_path().string());
    TformMain& main = windows.main();
    const int b = main.state().PieceBoxSize();
    // STANDING is printed before a piece is lifted, so it is the game as it should be kept. endl
    // flushes, so the parent can read the line while the child still runs.
    std::cout << "STANDING " << Standing(main.state()) << std::endl;
    // A press half a box size into the strip hits the first store piece and lifts it into the
    // hand.
    Send(main.teilePaintBox(), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(b / 2, b / 2));
    ASSERT_NE(main.play().CarriedPiece(), 0);
    std::cout << "CARRYING" << std::endl;
    // The parent's SIGTERM must end this loop for ENDED to be printed.
    QApplication::exec();
    // Prints 0 if the window was no longer visible when exec returned.
    std::cout << "ENDED " << main.isVisible() << std::endl;
}

TEST_F(KeptGameWindowTest, SigtermKeepsTheGameForTheNextStart)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TESSELINO_KEPT_CHILD", QString::fromStdString(stateFolder));
    // The offscreen platform lets the child make its windows without a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(environment);
    // The child's stderr goes straight through to this test's own; only stdout is read here.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // On Linux, /proc/self/exe is this same test binary; the filter runs only the child test.
    child.start("/proc/self/exe", {"--gtest_filter=KeptGameWindowTest.ChildProcessPlaysAndWaits"});
    ASSERT_TRUE(child.waitForStarted(10000));
    std::string output, standing;
    // Reads until CARRYING arrives or 60 s pass with no output. The SIGTERM must come only once
    // the piece is in the hand.
    while (output.find("CARRYING") == std::string::npos && child.waitForReadyRead(60000))
        output += child.readAllStandardOutput().toStdString();
    const auto at = output.find("STANDING ");
    ASSERT_NE(at, std::string::npos) << output;
    // 9 is the length of "STANDING "; the text runs to the end of that line.
    standing = output.substr(at + 9, output.find('\n', at) - at - 9);
    ASSERT_NE(output.find("CARRYING"), std::string::npos) << output;

    ::kill(static_cast<pid_t>(child.processId()), SIGTERM);
    ASSERT_TRUE(child.waitForFinished(30000));
    output += child.readAllStandardOutput().toStdString();
    // A normal exit with code 0 shows that the signal did not kill the child and that the child
    // test passed.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output;
    EXPECT_NE(output.find("ENDED 0"), std::string::npos) << output;  // closed without a question

    // A program in this process resumes the game that the child kept in the shared folder.
    auto next = startAgain();
    TformMain& main = next->windows.main();
    ASSERT_TRUE(main.state().Running);
    // The piece in the hand at the end was not part of the kept game.
    EXPECT_EQ(Standing(main.state()), standing);
    EXPECT_EQ(main.statusBar()->currentMessage(), QString::fromUtf8(kResumedNote));
    EXPECT_TRUE(next->dialogs.messages.empty());
    testing::SaveScreenshot(next->windows.main(), "main_window_resumed");
}

TEST_F(KeptGameWindowTest, ClosingKeepsTheGameWithoutAQuestionAndItsClockComesBack)
{
    // The tick source stands at 5000 ms through all the moves.
    TickCounter::setSource([] { return 5000u; });
    windows.main().KeepRunningGame(place);
    playAFewMoves();
    const std::string standing = Standing(windows.main().state());
    // 125000 ms, that is 2 minutes 5 seconds, pass before the close.
    TickCounter::setSource([] { return 5000u + 125000u; });
    EXPECT_TRUE(windows.main().close());
    EXPECT_TRUE(dialogs.messages.empty()) << "a kept game needs no question";

    // Hours later the clock goes on from where it stood.
    TickCounter::setSource([] { return 99000000u; });
    // 99000000 lies far past both earlier ticks; a clock counting from the old ticks would show
    // far more than 125000.
    auto next = startAgain();
    EXPECT_EQ(Standing(next->windows.main().state()), standing);
    EXPECT_EQ(next->windows.main().state().PlayTimeMs(), 125000);
    next->windows.main().Timer1Timer();
    // 125 s is shown in whole minutes: 2.
    EXPECT_EQ(next->windows.main().statusText(3).toStdString(), "Zeit: 2 Minuten");
    // An empty source puts the real clock back for the tests that follow.
    TickCounter::setSource({});
}

TEST_F(KeptGameWindowTest, AbortRemovesTheKeptGameAndANewGameReplacesIt)
{
    windows.main().KeepRunningGame(place);
    playAFewMoves();
    // KeepNow writes at once instead of waiting for the keep timer.
    windows.main().KeepNow();
    ASSERT_TRUE(fs::exists(place.gamePath()));
    // Yes answers the abort question.
    dialogs.answer(DialogAnswer::Yes);
    windows.main().LaufendesSpielabbrechen1Click();
    // After the abort, a keep removes the file instead of writing a game.
    windows.main().KeepNow();
    EXPECT_FALSE(fs::exists(place.gamePath()));

    // OK in the new game dialog starts a fresh game, which the next start finds with nothing laid
    // and 12 pieces in the store.
    newGame([](TformNeuSpiel& dialog) { dialog.MVButton1Click(); });
    windows.main().KeepNow();
    ASSERT_TRUE(fs::exists(place.gamePath()));
    windows.main().close();
    auto next = startAgain();
    EXPECT_EQ(next->windows.main().state().FieldCount, 0);
    EXPECT_EQ(next->windows.main().state().StoreCount, 12);
}

// "puzzle BILD", "puzzle SPIEL.ppl" and a drop: the kept game comes back
// first, and the file named replaces it only after the question.
TEST_F(KeptGameWindowTest, AFileOpenedAtStartReplacesTheResumedGameOnlyAfterTheQuestion)
{
    // At 60 pixels a piece, 120 x 120 gives 2 x 2, the 4 pieces by which the replacing game is
    // recognised.
    const std::string picture = writeMotif(120, 120, "klein.bmp");
    const std::string savedGame = programFolder() + "klein.ppl";
    startGameOf(picture);
    ASSERT_EQ(windows.main().state().PieceCount, 4);
    // The saved file is the second of the two forms opened below.
    ASSERT_TRUE(SaveGameToFile(windows.main().state(), {}, savedGame));
    dialogs.answer(DialogAnswer::Yes);
    // The small game is aborted, so the game kept below is the 12-piece one.
    windows.main().LaufendesSpielabbrechen1Click();

    windows.main().KeepRunningGame(place);
    playAFewMoves();
    const std::string standing = Standing(windows.main().state());
    ASSERT_TRUE(windows.main().close());

    struct Form {
        const char* name;
        std::string path;
        const char* caption;
    };
    // Each caption is that of the question its form leads to.
    for (const Form& form : {Form{"picture", picture, "Neues Spiel"}, Form{"saved game", savedGame, "Spiel laden"}}) {
        SCOPED_TRACE(form.name);
        // kept is written back at the end of each round, so both forms start from the same kept
        // game.
        const testing::Bytes kept = testing::ReadAll(place.gamePath());
        auto next = startAgain();
        TformMain& main = next->windows.main();
        ASSERT_EQ(Standing(main.state()), standing);

        // A picture asks after the new game dialog's OK.
        auto okInDialog = [&form] {
            if (form.caption != std::string("Neues Spiel"))
                return;
            // openFile runs the dialog modally. The zero timer fires inside its loop, finds the
            // dialog as the active modal widget and clicks OK 400 ms later.
            QTimer::singleShot(0, [] {
                if (auto* dialog = qobject_cast<TformNeuSpiel*>(QApplication::activeModalWidget()))
                    QTimer::singleShot(400, [dialog] { dialog->MVButton1Click(); });
            });
        };
        // No refuses the question, so the game and its kept file must stay as they were.
        next->dialogs.answer(DialogAnswer::No);
        okInDialog();
        main.openFile(form.path);
        ASSERT_EQ(next->dialogs.messages.size(), 1u);
        ExpectMessage(next->dialogs.messages[0],
                      {.caption = form.caption, .text = "Möchten Sie das laufende Spiel wirklich abbrechen?"});
        EXPECT_EQ(Standing(main.state()), standing);
        main.KeepNow();
        EXPECT_EQ(keptStanding(), standing);

        next->dialogs.answer(DialogAnswer::Yes);
        okInDialog();
        main.openFile(form.path);
        ASSERT_TRUE(main.state().Running);
        // 4 pieces show that the small game of either form replaced the 12-piece one.
        EXPECT_EQ(main.state().PieceCount, 4);
        main.KeepNow();
        EXPECT_EQ(keptStanding(), Standing(main.state()));
        // The replaced game is gone; the 12 pieces come back for the next row.
        next.reset();
        ASSERT_TRUE(WriteFileAtomically(place.gamePath(), kept));
    }
}

// Abbruch, a picture the dialog refuses, or OK and then No: the running game
// and its kept file stay exactly as they were.
TEST_F(KeptGameWindowTest, NoWayOutOfTheNewGameDialogLosesTheRunningGame)
{
    windows.main().KeepRunningGame(place);
    playAFewMoves();
    TformMain& main = windows.main();
    main.KeepNow();
    const std::string standing = Standing(main.state());
    const testing::Bytes kept = testing::ReadAll(place.gamePath());
    const std::string broken = programFolder() + "kaputt.jpg";
    // 300 bytes of one value form no picture, so the dialog refuses it.
    testing::WriteAll(broken, testing::Bytes(300, 0x42));

    // MVButton3 is Abbruch: the dialog closes with no question and no change to the game.
    newGame([](TformNeuSpiel& dialog) { dialog.MVButton3Click(); });
    // As from the command line: the dialog refuses the picture, then Abbruch.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<TformNeuSpiel*>(QApplication::activeModalWidget()))
            QTimer::singleShot(400, [dialog] {
                dialog->MVButton1Click();
                // If the OK was refused, the dialog still shows and Abbruch closes it.
                if (dialog->isVisible())
                    dialog->MVButton3Click();
            });
    });
    main.openFile(broken);
    // No goes to the one question, which comes after the OK of a playable picture.
    dialogs.answer(DialogAnswer::No);
    newGame([](TformNeuSpiel& dialog) { dialog.MVButton1Click(); });

    int questions = 0;
    for (const auto& m : dialogs.messages)
        questions += m.caption == "Neues Spiel";
    EXPECT_EQ(questions, 1) << "asked only after the OK of a playable choice";
    // allAnswersUsed shows that the question really came and took the No.
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_TRUE(main.state().Running);
    EXPECT_EQ(Standing(main.state()), standing);
    EXPECT_EQ(testing::ReadAll(place.gamePath()), kept);
}

// A keep that fails at close: told while the window still stands, then the
// window closes; the kept file of before stays whole.
TEST_F(KeptGameWindowTest, AKeepThatFailsAtCloseIsToldBeforeTheWindowGoes)
{
    windows.main().KeepRunningGame(place);
    playAFewMoves();
    TformMain& main = windows.main();
    main.KeepNow();
    const testing::Bytes kept = testing::ReadAll(place.gamePath());
    placeNextPiece(700, 100);  // a change not kept yet
    // No file may grow beyond 16 KiB: the settings still fit, the kept game (its preview alone is 40 KB) does not.
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Ignoring SIGXFSZ turns a write past the limit into a failing call instead of ending the
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered, so setrlimit needs no rights and the old limit can be put
    // back.
    small.rlim_cur = 16 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool visibleWhenTold = false;
    // The handler runs while the message shows, so isVisible tells whether the window still stood
    // at that moment.
    dialogs.onMessage = [&](const testing::ShownMessage& m) {
        if (m.caption == "Problem")
            visibleWhenTold = main.isVisible();
    };
    const bool closed = main.close();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    dialogs.onMessage = {};
    EXPECT_TRUE(closed);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Problem");
    EXPECT_NE(dialogs.messages[0].text.find("kann nicht aufbewahrt werden"), std::string::npos);
    EXPECT_TRUE(visibleWhenTold);
    EXPECT_FALSE(main.isVisible());
    // The failed write left the earlier kept file as it was, byte for byte.
    EXPECT_EQ(testing::ReadAll(place.gamePath()), kept);
}

// The first change not kept yet arms a single-shot timer; the change is
// kept when it is 30.000 s old, not a tick of another clock later.
TEST_F(KeptGameWindowTest, AChangeIsKeptWhenItIsThirtySecondsOld)
{
    std::uint32_t now = 1000;
    // The lambda reads now by reference, so each change of now moves the game's clock.
    TickCounter::setSource([&now] { return now; });
    windows.main().KeepRunningGame(place);
    playAFewMoves();
    TformMain& main = windows.main();
    main.KeepNow();
    const testing::Bytes kept = testing::ReadAll(place.gamePath());
    QTimer* timer = main.keepTimer();
    EXPECT_FALSE(timer->isActive()) << "nothing waits";

    now += 5000;
    placeNextPiece(700, 100);
    // changed is the tick that the 30-second deadline counts from.
    const std::uint32_t changed = now;
    ASSERT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
    EXPECT_EQ(timer->interval(), 30000);
    now += 10000;
    placeNextPiece(700, 300);  // a later change waits with the first
    EXPECT_EQ(timer->interval(), 30000);

    // The timeout slot is called directly with the clock 1 ms short. It arms the timer again for
    // the 1 ms left instead of writing.
    now = changed + 29999;
    main.keepTimerTimeout();
    EXPECT_TRUE(timer->isActive()) << "armed again for the last millisecond";
    EXPECT_EQ(timer->interval(), 1);
    EXPECT_EQ(testing::ReadAll(place.gamePath()), kept);

    now = changed + 30000;
    main.keepTimerTimeout();
    EXPECT_FALSE(timer->isActive());
    // The keep may finish after the slot returns, so the file is polled every 5 ms, for up to 20
    // s, until it differs.
    const QDeadlineTimer patience(20000);
    while (testing::ReadAll(place.gamePath()) == kept && !patience.hasExpired())
        QThread::msleep(5);
    EXPECT_EQ(keptStanding(), Standing(main.state()));
    TickCounter::setSource({});
}

TEST_F(KeptGameWindowTest, AResumedGameComesBackWithItsWindowSizeZoomAndScrollPositions)
{
    windows.main().KeepRunningGame(place);
    playAFewMoves();
    TformMain& main = windows.main();
    main.resize(760, 560);  // within the test screen's 800 x 600
    // One zoom step makes the view's zoom differ from 100.
    main.Vergroessern1Click();
    main.xscrollTeileX()->setValue(300);
    main.xscrollTeileY()->setValue(200);
    // currentView holds the window size, zoom and scroll positions; the whole record must come
    // back equal.
    const ViewState view = main.currentView();
    ASSERT_EQ(view.WindowWidth, 760);
    ASSERT_NE(view.ZoomPercent, 100);
    ASSERT_TRUE(main.close());

    auto next = startAgain();
    EXPECT_EQ(next->windows.main().currentView(), view);
    testing::SaveScreenshot(next->windows.main(), "main_window_resumed_view");
}

// A kept game from before views were kept: the view goes to its pieces.
TEST_F(KeptGameWindowTest, AGameWithoutItsViewShowsItsPieces)
{
    windows.main().KeepRunningGame(place);
    playAFewMoves();
    GameState& state = windows.main().state();
    // Moving all pieces by (1200, 1000) puts them outside a view at the scroll origin, so only a
    // view chosen from the pieces shows them.
    for (int k = 1; k <= state.FieldCount; ++k)
        state.Field[k].X += 1200, state.Field[k].Y += 1000;
    ASSERT_TRUE(windows.main().close());
    // With its view stripped, the file stands for a game kept before views were kept.
    ASSERT_TRUE(RemoveViewState(place.gamePath()));

    auto next = startAgain();
    TformMain& main = next->windows.main();
    ASSERT_EQ(main.state().FieldCount, 3);
    const QRect seen(main.xscrollTeileX()->value(), main.xscrollTeileY()->value(), main.feldPaintBox()->width(),
                     main.feldPaintBox()->height());
    const GameState& resumed = main.state();
    // A null QRect joined with the first box becomes that box, so pieces ends as the bounding box
    // of all laid pieces.
    QRect pieces;
    for (int k = 1; k <= resumed.FieldCount; ++k)
        pieces |= QRect(resumed.Field[k].X, resumed.Field[k].Y, resumed.PieceBoxSize(), resumed.PieceBoxSize());
    EXPECT_TRUE(seen.contains(pieces.center())) << "the middle of the pieces in the middle of the view";
    // Integer centres may differ by one pixel.
    EXPECT_LE(std::abs(seen.center().x() - pieces.center().x()), 1);
    EXPECT_LE(std::abs(seen.center().y() - pieces.center().y()), 1);
}

TEST_F(KeptGameWindowTest, AFinishedGameIsNotResumed)
{
    windows.main().KeepRunningGame(place);
    // The small game has 4 pieces, so four placements finish it.
    startSmallGame();
    GameState& state = windows.main().state();
    for (int placed = 1; placed <= 4; ++placed) {
        const GridCell cell = state.CellOf(state.Store[1]);
        placeNextPiece(40 + cell.Column * 60, 30 + cell.Row * 60);
    }
    ASSERT_TRUE(state.Finished);
    // Yes is scripted for any question that the close asks.
    dialogs.answer(DialogAnswer::Yes);
    windows.main().close();
    // A finished game leaves no kept file.
    EXPECT_FALSE(fs::exists(place.gamePath()));
    auto next = startAgain();
    EXPECT_FALSE(next->windows.main().state().Running);
}

TEST_F(KeptGameWindowTest, ADamagedKeptGameIsMovedAsideAndThePlayerTold)
{
    // 600 bytes of one value are no game file.
    testing::WriteAll(place.gamePath(), testing::Bytes(600, 0x55));
    auto next = startAgain();
    EXPECT_FALSE(next->windows.main().state().Running);
    EXPECT_FALSE(fs::exists(place.gamePath()));
    std::vector<fs::path> aside;
    // The state folder is expected to hold nothing but the moved file.
    for (const auto& entry : fs::directory_iterator(stateFolder))
        aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testing::ReadAll(aside[0].string()), testing::Bytes(600, 0x55));
    ASSERT_EQ(next->dialogs.messages.size(), 1u);
    ExpectMessage(
        next->dialogs.messages[0],
        {.caption = "Hinweis",
         .text = "Das zuletzt laufende Spiel konnte nicht wiederhergestellt werden, weil seine Datei beschädigt ist.\n"
                 "Die Datei wurde nicht gelöscht, sondern als \"" +
                 aside[0].string() + "\" abgelegt."});
    EXPECT_TRUE(aside[0].filename().string().starts_with("laufendes-spiel.defekt-"));
}

TEST_F(KeptGameWindowTest, AKeptGameWaitsForItsMotifAndThePlayerIsToldOnce)
{
    const auto [motif, away] = keepAGameAndLoseItsMotif();
    const testing::Bytes keptBytes = testing::ReadAll(place.gamePath());
    const std::string waiting = "Das zuletzt laufende Spiel bleibt aufbewahrt. Sobald sein Motiv \"" + motif +
                                "\" wieder vorhanden ist, wird es beim nächsten Start fortgesetzt.\n\n"
                                "Wenn Sie vorher ein neues Spiel beginnen, wird das aufbewahrte Spiel als Datei "
                                "abgelegt, die Sie mit \"Spielstand laden...\" öffnen können.";
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        // Each round makes a NextStart on the stack, and it is destroyed before the next round.
        NextStart next;
        next.dialogs.answer(DialogAnswer::No);  // no search for the motif
        next.windows.main().KeepRunningGame(place);
        next.windows.main().show();
        // ResumeKeptGame fails while the motif is missing.
        EXPECT_FALSE(next.windows.main().ResumeKeptGame());
        // The first start shows the waiting note after the first message. The second start shows
        // only that first message and puts the note in the status bar.
        ASSERT_EQ(next.dialogs.messages.size(), start == 1 ? 2u : 1u);
        if (start == 1)
            ExpectMessage(next.dialogs.messages[1], {.caption = "Hinweis", .text = waiting});
        else
            EXPECT_EQ(next.windows.main().statusBar()->currentMessage().toStdString(),
                      "Das aufbewahrte Spiel wartet auf sein Motiv \"" + motif + "\".");
        EXPECT_TRUE(next.windows.main().close());
        // No close touches the waiting game's file.
        EXPECT_EQ(testing::ReadAll(place.gamePath()), keptBytes);
    }
    fs::rename(away, motif);
    auto next = startAgain();
    EXPECT_TRUE(next->windows.main().state().Running);
    EXPECT_EQ(next->windows.main().state().FieldCount, 3);
    EXPECT_TRUE(next->dialogs.messages.empty());
}

TEST_F(KeptGameWindowTest, ANewGameMovesTheWaitingGameAsideAndSaysWhere)
{
    keepAGameAndLoseItsMotif();
    const testing::Bytes keptBytes = testing::ReadAll(place.gamePath());
    // The last-picture setting gives the new game dialog another motif to start with.
    ASSERT_TRUE(WriteSetting("lastGame_Picture", writeMotif(240, 180, "anderes.bmp")));
    NextStart next;
    TformMain& main = next.windows.main();
    next.dialogs.answer(DialogAnswer::No);
    main.KeepRunningGame(place);
    main.show();
    EXPECT_FALSE(main.ResumeKeptGame());
    // The OK click is queued before NeuesSpiel1Click opens the dialog modally; the zero timer
    // fires inside that modal loop.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TformNeuSpiel*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTimer::singleShot(400, [dialog] { dialog->MVButton1Click(); });
    });
    main.NeuesSpiel1Click();
    ASSERT_TRUE(main.state().Running);
    main.KeepNow();

    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(stateFolder))
        if (entry.path().filename().string().starts_with("laufendes-spiel.wartet-"))
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testing::ReadAll(aside[0].string()), keptBytes);
    ExpectMessage(next.dialogs.messages.back(),
                  {.caption = "Hinweis",
                   .text = "Das Spiel, das auf sein Motiv wartete, wurde als \"" + aside[0].string() + "\" abgelegt."});
    EXPECT_NE(testing::ReadAll(place.gamePath()), keptBytes);  // the new game is kept
}

TEST_F(KeptGameWindowTest, ASecondProgramNeitherResumesNorKeepsAndSaysSo)
{
    windows.main().KeepRunningGame(place);
    playAFewMoves();
    windows.main().KeepNow();
    const testing::Bytes kept = testing::ReadAll(place.gamePath());

    // The first program is still open and still keeps, so this second one starts on the same
    // place.
    auto second = startAgain();
    TformMain& other = second->windows.main();
    EXPECT_FALSE(other.state().Running);
    EXPECT_FALSE(other.keepingGames());
    EXPECT_EQ(other.statusBar()->currentMessage(), QString::fromUtf8(kNotKeptNote));
    // Told before the window showed, the note still pushes the panels aside.
    EXPECT_FALSE(other.findChild<QLabel*>(QStringLiteral("StatusPanel0"))->isVisible());
    testing::SaveScreenshot(other, "main_window_second_program");
    other.close();
    EXPECT_EQ(testing::ReadAll(place.gamePath()), kept);
}

TEST_F(KeptGameWindowTest, AStateFolderThatIsAFileIsToldOnceAndTheGameGoesOn)
{
    // A one-byte file stands where the state folder should be.
    testing::WriteAll(stateFolder, testing::Bytes{'x'});
    windows.main().KeepRunningGame(place);
    // processEvents lets the Problem message show, which comes only after KeepRunningGame returns.
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Problem");
    EXPECT_NE(dialogs.messages[0].text.find("ist kein Ordner."), std::string::npos) << dialogs.messages[0].text;
    playAFewMoves();
    dialogs.answer(DialogAnswer::Yes);
    EXPECT_TRUE(windows.main().close());
    EXPECT_EQ(dialogs.messages.size(), 2u);  // only the close question
    // Neither the game nor the close wrote over the file.
    EXPECT_EQ(testing::ReadAll(stateFolder), testing::Bytes{'x'});
}

TEST_F(KeptGameWindowTest, TheClockStandsWhileTheWindowIsMinimised)
{
    std::uint32_t now = 1000;
    TickCounter::setSource([&now] { return now; });
    // There is no KeepRunningGame here; the clock is tested on a game that is not kept.
    playAFewMoves();
    TformMain& main = windows.main();
    now += 10000;
    main.setWindowState(Qt::WindowMinimized);
    // An hour passes while the window is minimised; PlayTimeMs stays at the 10000 from before.
    now += 3600000;
    EXPECT_EQ(main.state().PlayTimeMs(), 10000);
    main.setWindowState(Qt::WindowNoState);
    now += 5000;
    // 10000 before plus 5000 after, with the minimised hour left out.
    EXPECT_EQ(main.state().PlayTimeMs(), 15000);
    TickCounter::setSource({});
}

}  // namespace
}  // namespace tesselino
