/*
 * Drives the new-game dialog and the main window through their public handlers, mouse events and
 * menu actions. ScriptedDialogs records every message, progress report and file dialog, and hands
 * out the answers queued with answer or chooseFile, so each answer must be queued before the call
 * that asks. The NewGameTest fixture's newGame runs a callback inside the open dialog, and
 * PlayTest's startSmallGame and placeNextPiece drive a running game. Settings written first
 * (lastGame_Picture, lastGame_SegmentSize) decide what the dialog offers. Results are read back
 * from GameState, the status bar panels, stored settings and saved screenshots.
 */
#include "PlayWindowSupport.h"

#include "game/GameWindows.h"
#include "game/persistence/FileFolders.h"
#include "game/persistence/LoadGameFromFile.h"
#include "game/persistence/SaveGameToFile.h"
#include "game/persistence/Settings.h"
#include "game/play/PlaySurface.h"
#include "game/windows/engine/PieceCountBox.h"
#include "game/windows/engine/UnitNeuSpiel.h"
#include "game/windows/kit/PaintBox.h"
#include "game/windows/persistence/ScriptedWindows.h"
#include "game/windows/persistence/UnitSpielLaden.h"
#include "game/windows/play/UnitMain.h"
#include "platform/BitmapFile.h"
#include "support/ExpectMessage.h"
#include "support/FileContents.h"
#include "support/ScriptedDialogs.h"
#include "widgets/TMVButton.h"

#include <QAction>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace tesselino {
namespace {

using testing::ScriptedDialogs;

// No setting is written, so the values checked are what the dialog falls back to. The callback
// never presses OK, so no game may be running afterwards.
TEST_F(NewGameTest, WithNoSettingsTheDialogOffersTheCatAt80And2And2)
{
    windows.main().show();
    newGame([](TformNeuSpiel& dialog) {
        EXPECT_EQ(dialog.pieceSize(), 80);
        EXPECT_EQ(dialog.effectDepth(), 2);
        EXPECT_EQ(dialog.effectIntensity(), 2);
        EXPECT_TRUE(dialog.pathText().endsWith("/katze.jpg"));
        EXPECT_EQ(dialog.labelText("Label10"), "80x80");
    });
    EXPECT_TRUE(dialogSeenUnarmed);
    EXPECT_FALSE(windows.main().state().Running);
}

TEST_F(NewGameTest, ANewGameThroughTheDialogFillsTheStoreAndRemembersTheChoice)
{
    // A 130 x 125 motif at size 50 fits 2 x 2 = 4 pieces. At 70 it fits only 1 x 1, and at 60 it
    // fits 2 x 2 again, which the steps below rely on.
    const std::string motif = writeMotif(130, 125);
    ASSERT_TRUE(WriteSetting("lastGame_Picture", motif));
    ASSERT_TRUE(WriteSetting("lastGame_SegmentSize", "50"));
    TformMain& main = windows.main();
    main.show();
    newGame([this](TformNeuSpiel& dialog) {
        EXPECT_TRUE(dialog.armed());
        EXPECT_EQ(dialog.labelText("Label11"), "Das Puzzle wird aus 4 Teilen bestehen.");
        EXPECT_EQ(dialog.labelText("Label10"), "50x50");
        EXPECT_FALSE(dialog.motifPreview().isNull());
        testing::SaveScreenshot(dialog, "new_game_dialog");

        dialog.findChild<QScrollBar*>("teilegroesseScrollbar")->setValue(70);  // 1 piece: refused
        EXPECT_EQ(dialog.labelText("Label11"), "Das Puzzle wird aus 1 Teilen bestehen.");
        // OK with a single piece must show exactly one Information message titled "Hinweis" and
        // keep the dialog open for another choice.
        dialog.MVButton1Click();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        ExpectMessage(dialogs.messages[0], {.caption = "Hinweis", .icon = MessageIcon::Information});
        EXPECT_NE(dialogs.messages[0].text.find("außerhalb des gültigen Bereichs"), std::string::npos);
        EXPECT_TRUE(dialog.isVisible());

        dialog.findChild<QScrollBar*>("teilegroesseScrollbar")->setValue(60);
        dialog.findChild<QScrollBar*>("effektTiefeScrollbar")->setValue(4);
        // Clicking the button object, not calling the handler, also checks that MVButton1's click
        // reaches the OK handler.
        dialog.findChild<TMVButton*>("MVButton1")->click();
    });
    const GameState& state = main.state();
    ASSERT_TRUE(state.Running);
    EXPECT_FALSE(state.Finished);
    EXPECT_EQ(state.PieceCount, 4);
    EXPECT_EQ(state.StoreCount, 4);
    EXPECT_EQ(state.SegmentSize, 60);
    EXPECT_EQ(state.EffectDepth, 4);
    EXPECT_EQ(state.MotifPath, motif);
    // The piece box is sized from the segment size, so its height must match PieceBoxSize after
    // the game starts.
    EXPECT_EQ(main.teilePaintBox()->height(), state.PieceBoxSize());
    EXPECT_EQ(main.statusText(0), "4 Teile im Lager");
    EXPECT_EQ(main.statusText(1), "0 Teile im Spielfeld");
    EXPECT_EQ(main.statusText(2), "0 % gelegt");  // the share laid, until the game is finished
    // Preparation reports progress: the first report carries text and the fraction 0.2, and the
    // last one has empty text.
    ASSERT_FALSE(dialogs.progress.empty());
    EXPECT_EQ(dialogs.progress.front(), (testing::ProgressReport{"Vorbereitungen...", 0.2}));
    EXPECT_EQ(dialogs.progress.back().text, "");
    // The chosen size and depth are written back, so the next dialog offers them again.
    EXPECT_EQ(ReadSetting("lastGame_SegmentSize"), "60");
    EXPECT_EQ(ReadSetting("lastGame_EffectDepth"), "4");
    // The clock handler is called directly instead of waiting, so well under a minute has passed.
    main.Timer1Timer();
    EXPECT_EQ(main.statusText(3), "Zeit: < 1 Minute");
}

TEST_F(NewGameTest, AGameRecordsThePictureItCutNotAPathTypedAfterwardsAndLoadsBack)
{
    const std::string cut = writeMotif(130, 125);
    const std::string typed = writeMotif(200, 150, "anders.bmp");
    ASSERT_TRUE(WriteSetting("lastGame_Picture", cut));
    ASSERT_TRUE(WriteSetting("lastGame_SegmentSize", "50"));
    TformMain& main = windows.main();
    main.show();
    newGame([&](TformNeuSpiel& dialog) {
        // Typed without "...": the field changes, the loaded motif does not.
        dialog.findChild<QLineEdit*>("Edit1")->setText(QString::fromStdString(typed));
        dialog.MVButton1Click();
    });
    GameState& state = main.state();
    ASSERT_TRUE(state.Running);
    EXPECT_EQ(state.PieceCount, 4);
    EXPECT_EQ(state.MotifPath, cut);
    EXPECT_EQ(ReadSetting("lastGame_Picture"), cut);

    // The game is saved and loaded again to check that MotifPath survives the round trip
    // unchanged.
    const std::string saved = programFolder() + "spiel.ppl";
    ASSERT_TRUE(SaveGameToFile(state, SaveOptions{}, saved));
    // Cleared so that the check after loading sees only what LoadGameFromFile reported.
    dialogs.messages.clear();
    const LoadGameResult loaded = LoadGameFromFile(state, dialogs, saved);
    EXPECT_EQ(loaded.Outcome, LoadOutcome::Loaded) << loaded.Reason;
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    EXPECT_EQ(state.MotifPath, cut);
}

TEST_F(PlayTest, ATwoByTwoPuzzlePlayedWithTheMouseEndsWithTheCongratulation)
{
    startSmallGame();
    TformMain& main = windows.main();
    GameState& state = main.state();
    const int s = state.SegmentSize;
    for (int placed = 1; placed <= 4; ++placed) {
        // Store[1] is read as the piece the next placeNextPiece takes, so its grid cell gives the
        // field position where it belongs, from the origin (40, 30).
        const int piece = state.Store[1];
        const GridCell cell = state.CellOf(piece);
        placeNextPiece(40 + cell.Column * s, 30 + cell.Row * s);
        // One piece is "1 Teil".
        EXPECT_EQ(main.statusText(0), QString::number(4 - placed) + (placed == 3 ? " Teil" : " Teile") + " im Lager");
        EXPECT_EQ(main.statusText(1), QString::number(placed) + (placed == 1 ? " Teil" : " Teile") + " im Spielfeld");
        if (placed == 3)
            testing::SaveScreenshot(main, "main_window_game");
    }
    // The fourth piece finishes the game: the laid share gives way to "Spiel ist beendet" and one
    // congratulation appears.
    EXPECT_TRUE(state.Finished);
    EXPECT_EQ(main.statusText(2), "Spiel ist beendet");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    ExpectMessage(dialogs.messages[0],
                  {.caption = "Herzlichen Glückwunsch!",
                   .text = "Das Puzzlespiel ist beendet - die Uhr wurde angehalten.\n"
                           "Sie können das fertige Puzzlebild nun exportieren oder das Spiel speichern."});
    testing::SaveScreenshot(main, "main_window_finished");

    // Finished but not aborted: closing still asks.
    dialogs.answer(DialogAnswer::No);
    // The queued No refuses the question, so close returns false and the window stays open.
    EXPECT_FALSE(main.close());
}

TEST_F(PlayTest, TheCatMotifHalfLaidOutMakesTheGamesPicture)
{
    // With no picture setting the default motif is cut at 100, which gives 48 pieces here.
    ASSERT_TRUE(WriteSetting("lastGame_SegmentSize", "100"));
    TformMain& main = windows.main();
    main.show();
    // Enlarged so that the laid rows and the loose pieces are in view for the screenshot.
    main.resize(1000, 720);
    newGame([](TformNeuSpiel& dialog) { dialog.MVButton1Click(); });
    ASSERT_TRUE(main.state().Running);
    ASSERT_EQ(main.state().PieceCount, 48);
    // The top rows laid out in their places, some pieces lying loose.
    const int s = main.state().SegmentSize;
    for (int placed = 0; placed < 22; ++placed) {
        const GridCell cell = main.state().CellOf(main.state().Store[1]);
        // Pieces of rows 0 and 1 go to their cells from (30, 20); every other piece lies loose.
        // For example, placed = 7 drops at x = 60 + 1 * 120 = 180 and y = 300 + 1 * 40 = 340.
        if (cell.Row < 2)
            placeNextPiece(30 + cell.Column * s, 20 + cell.Row * s);
        else
            placeNextPiece(60 + (placed % 6) * 120, 300 + (placed % 2) * 40);
    }
    main.Timer1Timer();
    testing::SaveScreenshot(main, "main_window_cat");
}

TEST_F(PlayTest, AbortAsksAndThenEmptiesFieldStoreAndStatus)
{
    startSmallGame();
    TformMain& main = windows.main();
    placeNextPiece(40, 40);
    // With No the game, its laid piece and its status text must stay as they were.
    dialogs.answer(DialogAnswer::No);
    main.LaufendesSpielabbrechen1Click();
    EXPECT_TRUE(main.state().Running);
    EXPECT_EQ(main.statusText(1), "1 Teil im Spielfeld");

    dialogs.answer(DialogAnswer::Yes);
    main.LaufendesSpielabbrechen1Click();
    // Both abort attempts asked, so the Yes question is the second message.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    ExpectMessage(dialogs.messages[1], {.caption = "Spiel abbrechen",
                                        .text = "Möchten Sie das laufende Spiel wirklich abbrechen?",
                                        .icon = MessageIcon::Question});
    EXPECT_FALSE(main.state().Running);
    EXPECT_EQ(main.state().FieldCount, 0);
    // Panels 0 to 2 hold the counts and the laid share, and each must be empty once no game runs.
    for (int panel = 0; panel < 3; ++panel)
        EXPECT_EQ(main.statusText(panel), "") << panel;
    main.Timer1Timer();
    EXPECT_EQ(main.statusText(3), "");
    EXPECT_TRUE(main.close());  // no game: no question
}

TEST_F(PlayTest, TheMotifWindowShowsTheMotifDuringAGameAndNothingAfterAnAbort)
{
    startSmallGame();
    TformMain& main = windows.main();
    // The fourth window created is taken as the motif window.
    QWidget* motif = windows.creationOrder()[3];
    main.action("Motivfenster1")->trigger();
    ASSERT_TRUE(motif->isVisible());
    const QColor face = motif->palette().color(QPalette::Window);
    // Counts the pixels that match the window's plain background colour. Under half means a
    // picture is drawn, and all of them means nothing is drawn.
    auto facePixels = [&] {
        const QImage shot = motif->grab().toImage();
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                count += shot.pixelColor(x, y) == face;
        return std::pair(count, shot.width() * shot.height());
    };
    EXPECT_LT(facePixels().first, facePixels().second / 2) << "the motif is shown";

    dialogs.answer(DialogAnswer::Yes);
    main.LaufendesSpielabbrechen1Click();
    const auto [face_, all] = facePixels();
    EXPECT_EQ(face_, all) << "only the window's face after the abort";
    testing::SaveScreenshot(*motif, "motif_window_after_abort");
    motif->close();
}

// The running game is given up only after the dialog's OK and a Yes.
TEST_F(PlayTest, ANewGameGivesUpTheRunningOneOnlyAfterTheDialogsOkAndYes)
{
    startSmallGame();
    TformMain& main = windows.main();
    placeNextPiece(40, 40);
    // MVButton3 leaves the dialog without OK, so no question is asked and the laid piece stays.
    newGame([](TformNeuSpiel& dialog) { dialog.MVButton3Click(); });
    EXPECT_TRUE(dialogs.messages.empty()) << "Abbruch asks nothing";
    EXPECT_TRUE(main.state().Running);
    EXPECT_EQ(main.state().FieldCount, 1);

    // OK with a game running asks first, with No as the default button; this answer keeps the
    // game.
    dialogs.answer(DialogAnswer::No);
    newGame([](TformNeuSpiel& dialog) { dialog.MVButton1Click(); });
    ASSERT_EQ(dialogs.messages.size(), 1u);
    ExpectMessage(dialogs.messages[0], {.caption = "Neues Spiel",
                                        .text = "Möchten Sie das laufende Spiel wirklich abbrechen?",
                                        .defaultButton = DialogAnswer::No});
    EXPECT_TRUE(main.state().Running);
    EXPECT_EQ(main.state().FieldCount, 1);
    EXPECT_EQ(main.statusText(1), "1 Teil im Spielfeld");

    // With Yes the running game is replaced: the field is empty and all 4 pieces are back in the
    // store.
    dialogs.answer(DialogAnswer::Yes);
    newGame([](TformNeuSpiel& dialog) { dialog.MVButton1Click(); });
    EXPECT_TRUE(main.state().Running);
    EXPECT_EQ(main.state().FieldCount, 0);
    EXPECT_EQ(main.state().StoreCount, 4);
}

TEST_F(PlayTest, ARefusedLoadLeavesThePieceInTheHandAndTheGameAsItWas)
{
    startSmallGame();
    TformMain& main = windows.main();
    const int b = main.state().PieceBoxSize();
    // A press and release at the middle of the piece box picks up a piece, which CarriedPiece then
    // reports.
    Send(main.teilePaintBox(), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(b / 2, b / 2));
    Send(main.teilePaintBox(), QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(b / 2, b / 2));
    const int held = main.play().CarriedPiece();
    ASSERT_NE(held, 0);

    // Where the load dialog opens: the games folder of the test's home.
    testing::WriteAll(OpenFolder(FileKind::Games) + "/kaputt.ppl", {'m', 'v', 'p', 'u', 'z', 'g', 'a', 'm'});
    // The sixth window created is taken as the load dialog.
    auto* loadDialog = qobject_cast<TformSpielLaden*>(windows.creationOrder()[5]);
    ASSERT_NE(loadDialog, nullptr);
    testing::WhenShown(*loadDialog, [loadDialog] {
        if (!loadDialog->selectFile(QStringLiteral("kaputt.ppl")))
            ADD_FAILURE() << "the load dialog does not list kaputt.ppl";
        // Abbruch rather than a dialog left open for ever.
        if (loadDialog->MVButton1->isEnabled())
            loadDialog->MVButton1->click();
        else
            loadDialog->MVButton2->click();
    });
    dialogs.answer(DialogAnswer::Yes);  // give up the running game for the file
    main.Spielstandladen1Click();
    // The first message is the "Spiel laden" question answered Yes, and the second is the refusal
    // of the file.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].caption, "Spiel laden");
    EXPECT_EQ(dialogs.messages[1].text, kIncompatibleGameMessage);
    // The carried piece already counts towards FieldCount, so the refused load must leave 1 on the
    // field, 3 in the store and the piece still in hand.
    EXPECT_EQ(main.play().CarriedPiece(), held);
    EXPECT_TRUE(main.state().Running);
    EXPECT_EQ(main.state().FieldCount, 1);
    EXPECT_EQ(main.state().StoreCount, 3);

    // The piece still follows the hand and goes down where it is dropped.
    Send(main.feldPaintBox(), QEvent::MouseMove, Qt::NoButton, QPoint(200, 150));
    Send(main.feldPaintBox(), QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(200, 150));
    EXPECT_EQ(main.play().CarriedPiece(), 0);
    EXPECT_EQ(main.statusText(1), "1 Teil im Spielfeld");
}

}  // namespace
}  // namespace tesselino

namespace tesselino {
namespace {

TEST_F(NewGameTest, APieceCountSetsTheSizeThatGivesAboutThatMany)
{
    // A 1600 x 1200 motif at 80 gives 20 x 15 = 300 pieces.
    const std::string motif = writeMotif(1600, 1200);
    ASSERT_TRUE(WriteSetting("lastGame_Picture", motif));
    ASSERT_TRUE(WriteSetting("lastGame_SegmentSize", "80"));
    windows.main().show();
    newGame([](TformNeuSpiel& dialog) {
        PieceCountBox& count = *dialog.pieceCountBox();
        EXPECT_TRUE(count.isEnabled());
        EXPECT_EQ(count.value(), 300);
        EXPECT_EQ(count.text(), QStringLiteral("ungefähr 300 Teile"));
        // Size 120 gives 13 x 10 = 130 pieces and size 10 gives 160 x 120 = 19200, which are the
        // smallest and largest counts the box allows.
        EXPECT_EQ(count.minimum(), 130);
        EXPECT_EQ(count.maximum(), 19200);

        count.setValue(1000);  // 43 gives 37 x 27 = 999, 44 gives 972
        EXPECT_EQ(dialog.pieceSize(), 43);
        EXPECT_EQ(count.value(), 999);
        EXPECT_EQ(dialog.labelText("Label11"), "Das Puzzle wird aus 999 Teilen bestehen.");

        count.stepBy(1);  // the next larger count
        EXPECT_EQ(dialog.pieceSize(), 42);
        // Size 42 gives 1600 / 42 = 38 by 1200 / 42 = 28 pieces.
        EXPECT_EQ(count.value(), 38 * 28);
        // Each step moves one piece size, so two steps down from 42 pass 43 and land on 44.
        count.stepBy(-2);
        EXPECT_EQ(dialog.pieceSize(), 44);
        EXPECT_EQ(count.value(), 972);
        dialog.findChild<QScrollBar*>("teilegroesseScrollbar")->setValue(120);
        // Moving the size scrollbar updates the count as well: 120 gives 130.
        EXPECT_EQ(count.value(), 130);
        testing::SaveScreenshot(dialog, "new_game_dialog_count");
    });
}

TEST_F(NewGameTest, ThePieceCountShowsOnlyCountsAGameCanHave)
{
    // 100 x 100 gives 1 piece at 60 and 4 at 34 to 50.
    ASSERT_TRUE(WriteSetting("lastGame_Picture", writeMotif(100, 100)));
    ASSERT_TRUE(WriteSetting("lastGame_SegmentSize", "60"));
    windows.main().show();
    newGame([this](TformNeuSpiel& dialog) {
        PieceCountBox& count = *dialog.pieceCountBox();
        EXPECT_TRUE(count.isEnabled());
        // At 60 the motif gives 1 piece, which is no game, so the box shows a dash instead of a
        // count.
        EXPECT_EQ(count.text(), QStringLiteral("–"));
        count.stepBy(1);
        EXPECT_EQ(dialog.pieceSize(), 50);
        EXPECT_EQ(count.text(), QStringLiteral("ungefähr 4 Teile"));
        EXPECT_EQ(count.minimum(), 4);
        count.stepBy(-1);  // fewer is no game
        EXPECT_EQ(dialog.pieceSize(), 50);
        count.setValue(1);
        // A count below the smallest game is raised to 4.
        EXPECT_EQ(count.value(), 4);

        // A file that gives no motif: no count.
        const std::string broken = programFolder() + "kaputt.bmp";
        // The file starts like a bitmap but holds no image, so loading it gives no motif.
        std::ofstream(broken) << "BM kein Bild";
        // The queued path answers the file dialog that Button1Click opens.
        dialogs.chooseFile(broken);
        dialog.Button1Click();
        ASSERT_EQ(dialog.motif(), nullptr);
        EXPECT_FALSE(count.isEnabled());
        EXPECT_EQ(count.text(), QStringLiteral("–"));
    });
}

TEST_F(NewGameTest, ThePictureDialogOffersTheFolderOfTheMotifShownEvenOnTheFirstGame)
{
    // No settings: the dialog offers katze.jpg of the program folder.
    const std::string katze = writeMotif(120, 120, "katze.jpg");
    windows.main().show();
    newGame([&](TformNeuSpiel& dialog) {
        ASSERT_NE(dialog.motif(), nullptr);
        // nullopt answers the file dialog without choosing a file; the dialog records which motif
        // it was offered.
        dialogs.chooseFile(std::nullopt);
        dialog.Button1Click();
        ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
        EXPECT_EQ(dialogs.fileDialogs[0].currentMotif, katze);

        // A file that gave no motif leaves none to offer.
        const std::string broken = programFolder() + "kaputt.jpg";
        std::ofstream(broken) << "kein Bild";
        dialogs.chooseFile(broken);
        dialog.Button1Click();
        ASSERT_EQ(dialog.motif(), nullptr);
        dialogs.chooseFile(std::nullopt);
        dialog.Button1Click();
        // After a file that gave no motif, the file dialog is offered an empty current motif.
        EXPECT_EQ(dialogs.fileDialogs.back().currentMotif, "");
    });
    // Every queued file answer must have been used by a Button1Click.
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

}  // namespace
}  // namespace tesselino
