/*
 * Tests of the save, load and export commands of the game windows, driven through scripted dialogs
 * rather than a person. Each test gets a GameState on a test clock, a set of scripted dialogs, a
 * save-options dialog and a load dialog, all on top of the program folder and settings store that
 * WindowTest makes for it. File choices and answers are queued on the scripted dialogs, and the
 * actions for the options and load dialogs are registered through WhenShown, before the command
 * that shows those dialogs is called. Written games are read back from disk and parsed, so each
 * check looks at what the command actually stored.
 */
#include "ScriptedWindows.h"
#include "game/persistence/SmallRunningGame.h"
#include "game/windows/main/WindowTestSupport.h"
#include "support/ScriptedDialogs.h"

#include "game/engine/GameState.h"
#include "game/persistence/LoadGameFromFile.h"
#include "game/persistence/MotifFileChecksum.h"
#include "game/persistence/SavedGameFile.h"
#include "game/persistence/Settings.h"
#include "game/windows/persistence/GameFileCommands.h"
#include "game/windows/persistence/UnitSpeicherOptionen.h"
#include "game/windows/persistence/UnitSpielLaden.h"
#include "platform/BitmapFile.h"
#include "platform/FileBytes.h"
#include "support/ExpectMessage.h"
#include "widgets/TMVButton.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <cstring>
#include <filesystem>

namespace tesselino {
namespace {

using testing::ScriptedDialogs;
using testing::WhenShown;
namespace fs = std::filesystem;

// Reads and parses a saved game. A missing or unparsable file only records a failed expectation
// and returns an empty SavedGameFile, so the caller's later checks fail instead of reading through
// an empty optional.
SavedGameFile ReadBack(const std::string& path)
{
    auto bytes = ReadFileBytes(path);
    EXPECT_TRUE(bytes) << path;
    auto parsed = ParseSavedGame(bytes ? *bytes : std::vector<std::uint8_t>{});
    EXPECT_TRUE(parsed) << (parsed ? "" : parsed.error().message);
    return parsed ? *parsed : SavedGameFile{};
}

class GameFileWindowsTest : public testing::WindowTest {
protected:
    // Clearing the remembered comment in the constructor keeps a comment that one test saved or
    // loaded from being offered at a save in the next test.
    GameFileWindowsTest() { RememberedComment().clear(); }

    // programFolder() already ends in a slash, so this gives the full path of a file in the test's
    // program folder.
    std::string path(const std::string& name) const { return programFolder() + name; }

    // Saves the running game through the command, ticking the given boxes.
    std::string save(const std::string& name, const std::function<void()>& fill)
    {
        // The name is queued before the command runs. The options dialog then gets the caller's
        // ticks and its OK button. A cancelled save comes back as "", so callers can compare the
        // result with path(name).
        dialogs.chooseFile(path(name));
        WhenShown(options, [&] {
            fill();
            options.MVButton1()->click();
        });
        return SaveGameCommand(game, dialogs, options).value_or("");
    }

    void startGame()
    {
        // The pictures are created before the game starts, just as the finished-game setup below
        // does.
        game.CreatePictures();
        testing::StartSmallGame(game, path("motif.bmp"));
    }

    // A 2 x 2 game with every piece on the field, joined as solved.
    void startFinishedFourPieceGame()
    {
        // The motif is written to disk first because the game is started from a file path.
        game.CreatePictures();
        const Picture motif = testing::StripedMotif(30, 30);
        ASSERT_TRUE(WriteBitmapFile(path("motif.bmp"), motif, 24));
        InstallBuiltInCurves(game.Curves);
        NewGameChoice choice;
        choice.Settings = {path("motif.bmp"), 15, 2, 3};
        choice.Motif = motif;
        // A fixed seed makes the cut of the four pieces the same on every run.
        RandomGenerator random(3);
        ScriptedDialogs quiet;
        StartNewGame(game, choice, random, quiet);
        // Takes the first store entry until the store is empty, so every piece ends up on the
        // field, all at 300, 300.
        while (game.StoreCount > 0) {
            const int piece = game.Store[1];
            game.TakeFromStore(1);
            game.AddFieldRecord(piece, 300, 300);
        }
        // All links are cleared first so that only the four links set below join the pieces.
        for (int k = 1; k <= game.FieldCount; ++k)
            game.Field[k].LinkTop = game.Field[k].LinkRight = game.Field[k].LinkBottom = game.Field[k].LinkLeft = 0;
        // Returns 0 when the piece has no field record. After the loop above, all four pieces have
        // one.
        auto recordOf = [&](int piece) {
            for (int k = 1; k <= game.FieldCount; ++k)
                if (game.Field[k].PieceNo == piece)
                    return k;
            return 0;
        };
        // Joins pieces 1 and 2 as the top row and 3 and 4 as the bottom row, with 1 above 3 and 2
        // above 4. Each link is set from both sides.
        const int a = recordOf(1), b = recordOf(2), c = recordOf(3), d = recordOf(4);
        game.Field[a].LinkRight = b, game.Field[b].LinkLeft = a;
        game.Field[c].LinkRight = d, game.Field[d].LinkLeft = c;
        game.Field[a].LinkBottom = c, game.Field[c].LinkTop = a;
        game.Field[b].LinkBottom = d, game.Field[d].LinkTop = b;
    }

    // Members are built in the order they are declared, and game takes clock.source(), so the
    // clock must stay declared first.
    testing::TestClock clock;
    GameState game{clock.source()};
    ScriptedDialogs dialogs;
    TformSpeicherOptionen options;
    TformSpielLaden loadDialog;
};

TEST_F(GameFileWindowsTest, SaveWithoutGameShowsNothingAndCancelledDialogsWriteNothing)
{
    // With no running game, the command returns nullopt before any file dialog is opened.
    EXPECT_EQ(SaveGameCommand(game, dialogs, options), std::nullopt);
    EXPECT_TRUE(dialogs.fileDialogs.empty());

    startGame();
    bool optionsShown = false;
    WhenShown(options, [&] {
        optionsShown = true;
        options.MVButton2()->click();
    });
    // A nullopt choice plays the player cancelling the file dialog.
    dialogs.chooseFile(std::nullopt);
    EXPECT_EQ(SaveGameCommand(game, dialogs, options), std::nullopt);
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    const FileDialogRequest& request = dialogs.fileDialogs[0].request;
    EXPECT_EQ(request.title, "Spiel speichern unter...");
    EXPECT_EQ(request.filter, "Puzzlespiel (*.ppl)|*.ppl");
    EXPECT_EQ(request.defaultExtension, "ppl");
    // The first save starts in the game's folder in the documents, made for it.
    EXPECT_EQ(request.initialFolder, homeFolder() + "/Documents/Tesselino");
    // The expected folder is the documents folder below the test's own HOME, and the command must
    // have created it.
    EXPECT_TRUE(fs::is_directory(request.initialFolder));

    // The options dialog's "Abbruch" after a chosen name writes nothing.
    dialogs.chooseFile(path("cancelled.ppl"));
    EXPECT_EQ(SaveGameCommand(game, dialogs, options), std::nullopt);
    EXPECT_TRUE(optionsShown);
    EXPECT_FALSE(fs::exists(path("cancelled.ppl")));
}

TEST_F(GameFileWindowsTest, SavesEachOptionAndReadsItBack)
{
    startGame();
    struct Case {
        const char* name;
        bool preview, motif, comment, showOnLoad;
    };
    // One case for each option on its own, and one with every box ticked.
    const Case cases[] = {
        {"plain.ppl", false, false, false, false}, {"preview.ppl", true, false, false, false},
        {"motif.ppl", false, true, false, false},  {"comment.ppl", false, false, true, false},
        {"shown.ppl", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string written = save(c.name, [&] {
            options.Edit2()->setText(QStringLiteral("Jörg"));
            options.CheckBox1()->setChecked(c.preview);
            options.CheckBox2()->setChecked(c.motif);
            // The comment is cleared and typed again, so setting its text is what ticks box 3, as
            // the next check expects.
            options.Edit1()->clear();
            options.Edit1()->setText(QStringLiteral("Fast fertig"));
            EXPECT_TRUE(options.CheckBox3()->isChecked()) << "typing a comment includes it";
            options.CheckBox3()->setChecked(c.comment);
            // Box 4 (show on load) can only be used while box 3 (include the comment) is ticked.
            EXPECT_EQ(options.CheckBox4()->isEnabled(), c.comment);
            options.CheckBox4()->setChecked(c.showOnLoad);
        });
        ASSERT_EQ(written, path(c.name));
        const SavedGameFile file = ReadBack(written);
        EXPECT_EQ(HeaderText(file.Header.PlayerName), "Jörg");
        // The comment is stored even when it is not included.
        EXPECT_EQ(HeaderText(file.Header.Comment), "Fast fertig");
        // The unary plus turns the header fields into plain numbers for the comparison and its
        // failure output.
        EXPECT_EQ(+file.Header.CommentIncluded != 0, c.comment);
        EXPECT_EQ(+file.Header.ShowCommentOnLoad != 0, c.showOnLoad);
        EXPECT_EQ(file.Preview.empty(), !c.preview);
        EXPECT_EQ(file.Motif.empty(), !c.motif);
        EXPECT_EQ(+file.Header.PieceCount, +game.PieceCount);
        EXPECT_EQ(+file.Header.FieldCount, +game.FieldCount);
        EXPECT_EQ(file.Curves.CurveCount(), game.Curves.CurveCount());
    }
    // The dialog keeps its choices for the next save.
    EXPECT_EQ(options.Edit2()->text(), QStringLiteral("Jörg"));
    EXPECT_TRUE(options.CheckBox1()->isChecked());
    EXPECT_TRUE(game.Running);
}

TEST_F(GameFileWindowsTest, TheCommentOfALoadedGameIsShownAndOfferedAtTheNextSave)
{
    startGame();
    save("shown.ppl", [&] {
        options.Edit1()->setText(QStringLiteral("Für Anna"));
        options.CheckBox4()->setChecked(true);
        options.CheckBox2()->setChecked(true);
    });

    // A fresh options dialog has no remembered state of its own, so whatever it offers at the next
    // save must come from the loaded game.
    TformSpeicherOptionen fresh;
    // The answer is queued for the question about the running game, which is asked after the load
    // dialog closes.
    dialogs.answer(DialogAnswer::Yes);  // give up the running game
    WhenShown(loadDialog, [&] {
        ASSERT_TRUE(loadDialog.selectFile(QStringLiteral("shown.ppl")));
        // A comment meant for after loading stays hidden in the dialog.
        EXPECT_TRUE(loadDialog.Label10->isHidden());
        loadDialog.MVButton1->click();
    });
    // After the load, the comment is shown in a message.
    ASSERT_TRUE(LoadGameCommand(game, dialogs, loadDialog));
    ASSERT_FALSE(dialogs.messages.empty());
    ExpectMessage(dialogs.messages.back(),
                  {.caption = "Kommentar des Spielers", .text = "Für Anna", .icon = MessageIcon::Information});

    dialogs.chooseFile(path("again.ppl"));
    WhenShown(fresh, [&] {
        EXPECT_EQ(fresh.Edit1()->text(), QStringLiteral("Für Anna"));
        EXPECT_TRUE(fresh.CheckBox3()->isChecked());
        EXPECT_TRUE(fresh.CheckBox4()->isEnabled());
        fresh.MVButton2()->click();
    });
    SaveGameCommand(game, dialogs, fresh);
}

TEST_F(GameFileWindowsTest, LoadDialogListsTheFolderAnewAndShowsTheDetails)
{
    startGame();
    save("first.ppl", [&] {
        options.Edit2()->setText(QStringLiteral("Maria"));
        options.CheckBox1()->setChecked(true);
        options.Edit1()->setText(QStringLiteral("Der Himmel fehlt noch"));
    });
    const std::string motifPath = path("motif.bmp");

    // First opening: one game; cancel.
    WhenShown(loadDialog, [&] {
        EXPECT_EQ(loadDialog.listedPaths().size(), 1u);
        // OK stays disabled until a row is chosen.
        EXPECT_FALSE(loadDialog.MVButton1->isEnabled());
        loadDialog.MVButton2->click();
    });
    EXPECT_FALSE(LoadGameCommand(game, dialogs, loadDialog));

    // A game saved in the meantime appears at the next opening.
    save("second.ppl", [&] {
        options.CheckBox1()->setChecked(false);
        options.CheckBox2()->setChecked(true);
        options.CheckBox3()->setChecked(false);
    });
    // The sub folder is made before the listing. The row count of 2 below shows that folders are
    // not listed as games.
    fs::create_directory(path("sub"));
    WhenShown(loadDialog, [&] {
        EXPECT_EQ(loadDialog.folder().toStdString() + "/", programFolder());
        EXPECT_EQ(loadDialog.ListView1->topLevelItemCount(), 2);
        ASSERT_TRUE(loadDialog.selectFile(QStringLiteral("first.ppl")));
        EXPECT_TRUE(loadDialog.MVButton1->isEnabled());
        EXPECT_EQ(loadDialog.Label4->text(), QStringLiteral("Maria"));
        EXPECT_EQ(loadDialog.Label5->text(), QString::number(+game.PieceCount));
        // first.ppl did not tick box 2, while second.ppl did, and shows "Ja" further down.
        EXPECT_EQ(loadDialog.Label8->text(), QStringLiteral("Nein"));
        EXPECT_FALSE(loadDialog.Label6->text().isEmpty());
        EXPECT_TRUE(loadDialog.Label9->isVisibleTo(&loadDialog));
        EXPECT_EQ(loadDialog.Label10->text(), QStringLiteral("Der Himmel fehlt noch"));
        EXPECT_FALSE(loadDialog.Image1->pixmap().isNull());
        testing::SaveScreenshot(loadDialog, QStringLiteral("load-dialog"));

        // A click beside the rows clears the details and disables "OK".
        loadDialog.selectFile({});
        EXPECT_FALSE(loadDialog.MVButton1->isEnabled());
        EXPECT_TRUE(loadDialog.Label4->text().isEmpty());
        EXPECT_TRUE(loadDialog.Image1->pixmap().isNull());

        loadDialog.selectFile(QStringLiteral("second.ppl"));
        EXPECT_EQ(loadDialog.Label8->text(), QStringLiteral("Ja"));
        // second.ppl was saved with box 3 cleared, so there is no comment to show.
        EXPECT_TRUE(loadDialog.Label10->isHidden());
        EXPECT_TRUE(loadDialog.Image1->pixmap().isNull()) << "no preview in this file";
        loadDialog.selectFile(QStringLiteral("first.ppl"));
        loadDialog.MVButton1->click();
    });
    // Without a running game, no give-up question is asked, so no answer is queued.
    game.Running = false;
    ASSERT_TRUE(LoadGameCommand(game, dialogs, loadDialog));
    EXPECT_TRUE(game.Running);
    EXPECT_FALSE(game.Finished);
    EXPECT_EQ(loadDialog.SelectedGamePath(), path("first.ppl"));
    // The setting holds the folder without a trailing slash, hence the appended one.
    EXPECT_EQ(ReadSetting("spielladenpath") + "/", programFolder());

    // A stored folder that is gone opens the game's folder in the documents.
    ASSERT_TRUE(WriteSetting("spielladenpath", path("gone")));
    WhenShown(loadDialog, [&] {
        EXPECT_EQ(loadDialog.folder().toStdString(), homeFolder() + "/Documents/Tesselino");
        loadDialog.MVButton2->click();
    });
    EXPECT_FALSE(LoadGameCommand(game, dialogs, loadDialog));
}

TEST_F(GameFileWindowsTest, LongNamesAndUnbrokenCommentsFitTheirLabelsCutWithDots)
{
    startGame();
    // Names and comments made of wide letters with no spaces must still be cut to fit the labels.
    const QString name(32, QLatin1Char('W'));
    const QString comment = QString(64, QLatin1Char('M'));
    save("lang.ppl", [&] {
        options.Edit2()->setText(name);
        options.CheckBox1()->setChecked(true);
        options.Edit1()->setText(comment);
    });
    WhenShown(loadDialog, [&] {
        ASSERT_TRUE(loadDialog.selectFile(QStringLiteral("lang.ppl")));
        for (QLabel* label : {loadDialog.Label4, loadDialog.Label10}) {
            const QFontMetrics metrics(label->font());
            const QStringList lines = label->text().split(QLatin1Char('\n'));
            // All lines together must fit the label's height, and each line must fit the width
            // inside the label's margins.
            EXPECT_LE(lines.size() * metrics.lineSpacing(), label->height()) << label->objectName().toStdString();
            for (const QString& line : lines)
                EXPECT_LE(metrics.horizontalAdvance(line), label->contentsRect().width()) << line.toStdString();
            // A shortened text ends in three dots. The full text is kept in the tool tip, as the
            // checks below show.
            EXPECT_TRUE(label->text().endsWith(QStringLiteral("..."))) << label->text().toStdString();
        }
        EXPECT_EQ(loadDialog.Label4->toolTip(), name);
        EXPECT_EQ(loadDialog.Label10->toolTip(), comment);
        // More than 20 of the 64 letters remain visible, so the comment runs over several lines
        // before it is cut.
        EXPECT_GT(loadDialog.Label10->text().count(QLatin1Char('M')), 20) << "wrapped, not only cut";
        testing::SaveScreenshot(loadDialog, QStringLiteral("load-dialog-long-texts"));
        loadDialog.MVButton2->click();
    });
    EXPECT_FALSE(LoadGameCommand(game, dialogs, loadDialog));
}

TEST_F(GameFileWindowsTest, AMovedMotifIsFoundThroughTheSearchAfterAWrongPictureIsRefused)
{
    startGame();
    // The motif is not embedded, so loading needs the picture file, which is then moved away.
    save("game.ppl", [&] { options.CheckBox2()->setChecked(false); });
    fs::create_directory(path("moved"));
    fs::rename(path("motif.bmp"), path("moved/motif.bmp"));
    // other.bmp is a 40 x 40 picture, unlike the 30 x 30 motif the game used.
    ASSERT_TRUE(WriteBitmapFile(path("other.bmp"), testing::StripedMotif(40, 40), 24));

    // The answers go in the order the messages come: give up the game ("Spiel laden"), search for
    // the motif ("Problem") and pick other.bmp, then after "Falsches Bild!" search again and pick
    // the moved motif.
    dialogs.answer(DialogAnswer::Yes);  // give up the running game
    dialogs.answer(DialogAnswer::Yes).chooseFile(path("other.bmp"));
    dialogs.answer(DialogAnswer::Yes).chooseFile(path("moved/motif.bmp"));
    WhenShown(loadDialog, [&] {
        loadDialog.selectFile(QStringLiteral("game.ppl"));
        loadDialog.MVButton1->click();
    });
    ASSERT_TRUE(LoadGameCommand(game, dialogs, loadDialog));
    // Every queued answer and file choice must have been used, so no question was skipped.
    EXPECT_TRUE(dialogs.allAnswersUsed());
    ASSERT_EQ(dialogs.messages.size(), 3u);
    ExpectMessage(dialogs.messages[0], {.caption = "Spiel laden"});
    ExpectMessage(dialogs.messages[1], {.caption = "Problem"});
    ExpectMessage(dialogs.messages[2], {.caption = "Falsches Bild!"});
    EXPECT_EQ(game.MotifPath, path("moved/motif.bmp"));
    EXPECT_TRUE(game.Running);
}

TEST_F(GameFileWindowsTest, GivingUpTheSearchEndsTheRunningGame)
{
    startGame();
    save("game.ppl", [] {});
    // With the motif gone and not embedded, loading depends on the search, which is refused below.
    fs::remove(path("motif.bmp"));
    dialogs.answer(DialogAnswer::Yes);  // give up the running game
    dialogs.answer(DialogAnswer::No);   // and then the search
    bool repainted = false;
    WhenShown(loadDialog, [&] {
        loadDialog.selectFile(QStringLiteral("game.ppl"));
        loadDialog.MVButton1->click();
    });
    // The third callback is the repaint. Ending the running game after giving up must still ask
    // for a repaint.
    EXPECT_FALSE(LoadGameCommand(game, dialogs, loadDialog, {{}, {}, [&] { repainted = true; }}));
    EXPECT_FALSE(game.Running);
    EXPECT_TRUE(repainted);
}

// The load dialog's choice replaces a running game only after the question;
// No leaves the game and everything the player sees as it was.
TEST_F(GameFileWindowsTest, LoadingOverARunningGameAsksAfterTheDialogAndNoKeepsIt)
{
    startGame();
    save("game.ppl", [] {});
    // A move made after saving, so any load or reset would change the field count checked below.
    game.AddFieldRecord(game.TakeFromStore(1), 100, 100);
    const int fieldCount = game.FieldCount;
    dialogs.answer(DialogAnswer::No);
    bool replaced = false, carryEnded = false;
    WhenShown(loadDialog, [&] {
        // The question must not have been asked yet while the load dialog is open.
        EXPECT_TRUE(dialogs.messages.empty()) << "nothing asked before the dialog";
        loadDialog.selectFile(QStringLiteral("game.ppl"));
        loadDialog.MVButton1->click();
    });
    EXPECT_FALSE(LoadGameCommand(game, dialogs, loadDialog,
                                 {[&] { carryEnded = true; }, [&](const std::string&) { replaced = true; }, {}}));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    ExpectMessage(dialogs.messages[0], {.caption = "Spiel laden",
                                        .text = "Möchten Sie das laufende Spiel wirklich abbrechen?",
                                        .icon = MessageIcon::Question,
                                        .buttons = MessageButtons::YesNo,
                                        .defaultButton = DialogAnswer::No});
    EXPECT_TRUE(game.Running);
    EXPECT_EQ(game.FieldCount, fieldCount);
    EXPECT_FALSE(replaced);
    EXPECT_FALSE(carryEnded);
}

TEST_F(GameFileWindowsTest, LoadingAGameWhoseCurvesTheTableLacksAddsThem)
{
    startGame();
    // Both curves of the small game are in use, and the saved file holds them in this order.
    ASSERT_EQ(game.Curves.CurveCount(), 2);
    save("game.ppl", [&] { options.CheckBox2()->setChecked(true); });
    std::vector<PieceRecord> saved;
    for (int p = 1; p <= game.PieceCount; ++p)
        saved.push_back(game.Pieces[p]);
    const CurveRecord second = game.Curves[2];
    // After the removal, the file's second curve is table curve 1 and the file's first curve is
    // missing.
    game.Curves.Remove(1);  // the table now holds only the file's second curve

    dialogs.answer(DialogAnswer::Yes);  // give up the running game
    WhenShown(loadDialog, [&] {
        loadDialog.selectFile(QStringLiteral("game.ppl"));
        loadDialog.MVButton1->click();
    });
    ASSERT_TRUE(LoadGameCommand(game, dialogs, loadDialog));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    // The second message, after the give-up question, tells the player about the added curve.
    EXPECT_EQ(dialogs.messages[1].caption, "Hinweis");
    ASSERT_EQ(game.Curves.CurveCount(), 2);
    // The record is compared byte for byte. The file's second curve must now be table curve 1, and
    // the added curve table curve 2.
    EXPECT_EQ(std::memcmp(&game.Curves[1], &second, sizeof second), 0);
    // References to the file's curve 1 now name table curve 2, and the other way round.
    auto swapped = [](std::int32_t r) {
        // A reference above 64 keeps its offset of 64, and only the curve number 1 or 2 is
        // swapped. For example 65 gives 66, 2 gives 1, and 0 or 3 stay as they are.
        const int c = r > 64 ? r - 64 : r;
        if (c == 0 || c > 2)
            return r;
        return (r > 64 ? 64 : 0) + (3 - c);
    };
    for (int p = 1; p <= game.PieceCount; ++p) {
        EXPECT_EQ(+game.Pieces[p].EdgeTop, swapped(+saved[p - 1].EdgeTop));
        EXPECT_EQ(+game.Pieces[p].EdgeLeft, swapped(+saved[p - 1].EdgeLeft));
    }
}

TEST_F(GameFileWindowsTest, AFinishedGameLoadsFinishedAndExportsThePieceSheet)
{
    // Export refuses when no game is running, and when the game is not finished.
    EXPECT_EQ(ExportGameCommand(game, dialogs), std::nullopt);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "Es läuft kein Spiel.\nSie können nur fertige Puzzlebilder als Bitmap exportieren!");

    startFinishedFourPieceGame();
    ASSERT_EQ(+game.PieceCount, 4);
    // Time passes before the save, so the file holds a play time greater than zero.
    clock.now += 5000;
    EXPECT_EQ(ExportGameCommand(game, dialogs), std::nullopt);
    EXPECT_EQ(dialogs.messages.back().text,
              "Das Spiel ist nicht beendet.\nSie können nur fertige Puzzlebilder als Bitmap exportieren!");
    save("done.ppl", [&] { options.CheckBox2()->setChecked(true); });
    const std::int32_t savedMs = ReadBack(path("done.ppl")).Header.ElapsedMs;

    game.Running = false;
    WhenShown(loadDialog, [&] {
        loadDialog.selectFile(QStringLiteral("done.ppl"));
        loadDialog.MVButton1->click();
    });
    ASSERT_TRUE(LoadGameCommand(game, dialogs, loadDialog));
    EXPECT_TRUE(game.Finished);
    // A game loaded as finished does not count further time, so a minute later the play time still
    // equals the saved one.
    clock.now += 60000;
    EXPECT_EQ(game.PlayTimeMs(), savedMs);

    dialogs.chooseFile(path("bild.bmp"));
    ASSERT_EQ(ExportGameCommand(game, dialogs), path("bild.bmp"));
    EXPECT_EQ(dialogs.fileDialogs.back().request.title, "Fertiges Puzzle exportieren");
    auto exported = ReadBitmapFile(path("bild.bmp"));
    ASSERT_TRUE(exported);
    ASSERT_EQ(exported->width(), game.PieceSheet.width());
    ASSERT_EQ(exported->height(), game.PieceSheet.height());
    for (int y = 0; y < exported->height(); ++y)
        for (int x = 0; x < exported->width(); ++x)
            ASSERT_EQ(exported->pixel(x, y) & 0xFFFFFF, game.PieceSheet.pixel(x, y) & 0xFFFFFF) << x << "," << y;
}

TEST_F(GameFileWindowsTest, AMotifWhoseNameTheFileCannotHoldIsEmbeddedAndTheWindowSaysSo)
{
    game.CreatePictures();
    // The motif name uses letters outside the Latin alphabet, which the saved file cannot hold, so
    // the picture itself must be embedded.
    testing::StartSmallGame(game, path("Фото_東京.bmp"));
    bool forced = false, noteShown = false;
    save("fremd.ppl", [&] {
        // Box 2 must be ticked and locked, not merely ticked.
        forced = options.CheckBox2()->isChecked() && !options.CheckBox2()->isEnabled();
        noteShown = options.Label4()->isVisible();
        testing::SaveScreenshot(options, QStringLiteral("save-options-embedded-motif"));
    });
    EXPECT_TRUE(forced);
    EXPECT_TRUE(noteShown);
    EXPECT_EQ(+ReadSavedGameHeader(path("fremd.ppl"))->MotifIncluded, 1);
    // The player's own choice is back, and a plain name shows no note.
    EXPECT_FALSE(options.CheckBox2()->isChecked());
    EXPECT_TRUE(options.CheckBox2()->isEnabled());
    testing::StartSmallGame(game, path("motif.bmp"));
    save("plain.ppl", [&] { noteShown = options.Label4()->isVisible(); });
    EXPECT_FALSE(noteShown);
    EXPECT_EQ(+ReadSavedGameHeader(path("plain.ppl"))->MotifIncluded, 0);
}

}  // namespace
}  // namespace tesselino

namespace tesselino {
namespace {

TEST_F(GameFileWindowsTest, SavesAndExportsEachStartInTheFolderLastUsedForTheirKind)
{
    startFinishedFourPieceGame();
    // Export only accepts a finished game, so the flag is set directly.
    game.Finished = true;
    fs::create_directories(path("spiele"));
    fs::create_directories(path("bilder"));
    const std::string documents = homeFolder() + "/Documents/Tesselino";

    // Saves and exports alternate, so each kind must remember its own folder: both start in the
    // documents folder, then follow the last folder of their own kind.
    save("spiele/eins.ppl", [] {});
    dialogs.chooseFile(path("bilder/fertig.jpg"));
    EXPECT_EQ(ExportGameCommand(game, dialogs), path("bilder/fertig.jpg"));
    save("spiele/zwei.ppl", [] {});
    // The cancelled export still opened its dialog, so it is the fourth request checked below.
    dialogs.chooseFile(std::nullopt);
    EXPECT_EQ(ExportGameCommand(game, dialogs), std::nullopt);

    ASSERT_EQ(dialogs.fileDialogs.size(), 4u);
    const std::string expected[] = {documents, documents, path("spiele"), path("bilder")};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(dialogs.fileDialogs[i].request.initialFolder, expected[i]) << i;
    // The load dialog opens where the games were saved.
    WhenShown(loadDialog, [&] {
        EXPECT_EQ(loadDialog.folder().toStdString(), path("spiele"));
        loadDialog.MVButton2->click();
    });
    EXPECT_FALSE(LoadGameCommand(game, dialogs, loadDialog));
}

}  // namespace
}  // namespace tesselino
