/*
 * Opens pictures the way a user does, by file name through openFile or by dragging them onto the
 * main window, and checks the new-game dialog and the game that result. ImageMagick's convert
 * generates every test picture, and a test is skipped when convert cannot run. open arms two
 * timers before openFile blocks in the modal dialog: the first finds the dialog, and the second
 * runs the test's callback 400 ms later, then rejects the dialog if it is still open so that
 * openFile returns. The dialog reports a picture through Label20 (size), Label11 (piece count) and
 * Label21 (why a picture is refused).
 */
#include "WindowTestSupport.h"

#include "game/GameWindows.h"
#include "game/engine/NewGameCommand.h"
#include "game/persistence/NewGameSettingsStore.h"
#include "game/persistence/SaveGameToFile.h"
#include "game/persistence/Settings.h"
#include "game/windows/engine/UnitNeuSpiel.h"
#include "game/windows/kit/PaintBox.h"
#include "game/windows/play/UnitMain.h"
#include "platform/PictureTexts.h"
#include "support/FileContents.h"
#include "support/ImageMagick.h"
#include "support/ScriptedDialogs.h"

#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>

namespace tesselino {
namespace {

using testing::ScriptedDialogs;

void Send(QWidget* box, QEvent::Type type, QPoint at)
{
    // Press and move report the left button as held, while a release reports no button held, as a
    // real mouse does.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, QPointF(at), QPointF(box->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &event);
}

class OpenPictureTest : public testing::WindowTest {
protected:
    void SetUp() override
    {
        if (!testing::Convert({"-version"}))
            GTEST_SKIP() << "ImageMagick's convert is not installed";
    }

    // A phone photo held upright: stored 4032 x 3024 on its side, tagged to
    // be turned a quarter clockwise, so it is seen as 3024 x 4032.
    std::string portraitPhoto()
    {
        const std::string path = programFolder() + "IMG_2041.jpg";
        // Two 1512 x 4032 halves appended side by side give 3024 x 4032, and -rotate -90 stores
        // that on its side as 4032 x 3024. The fixed seed makes the plasma half the same on every
        // run.
        EXPECT_TRUE(
            testing::Convert({"-size", "1512x4032", "-seed", "7", "plasma:orange-skyblue", "(", "-size", "1512x4032",
                              "gradient:navy-gold", ")", "+append", "-rotate", "-90", "-quality", "90", path}));
        // Orientation 6 tells a reader to turn the stored image a quarter clockwise to show it.
        EXPECT_TRUE(testing::AddExifOrientation(path, 6));
        return path;
    }

    // Opens the file as if named on the command line; `inDialog` sees the new
    // game dialog once it is armed.
    void open(const std::string& path, std::function<void(TformNeuSpiel&)> inDialog)
    {
        // A zero timer fires only once openFile's modal loop runs, so the dialog is the active
        // modal widget by then.
        QTimer::singleShot(0, [inDialog] {
            auto* dialog = qobject_cast<TformNeuSpiel*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            QTimer::singleShot(400, [dialog, inDialog] {
                inDialog(*dialog);
                // Rejected if still open, so that openFile returns even when the callback did not
                // close the dialog.
                if (dialog->isVisible())
                    dialog->reject();
            });
        });
        windows.main().openFile(path);
    }

    // Declared before windows, so it already exists when windows is built with its address, and it
    // is destroyed after windows.
    ScriptedDialogs dialogs;
    GameWindows windows{&dialogs};
};

TEST_F(OpenPictureTest, APortraitPhoneStandsUprightAndIsCutAtItsShrunkSize)
{
    const std::string photo = portraitPhoto();
    ASSERT_TRUE(WriteSetting("lastGame_SegmentSize", "100"));
    TformMain& main = windows.main();
    main.show();
    main.resize(1200, 960);
    open(photo, [&photo](TformNeuSpiel& dialog) {
        EXPECT_EQ(dialog.pathText().toStdString(), photo);
        // Shrinking keeps the 3 : 4 shape: 3024 x 4032 becomes 900 x 1200, which at size 100 gives
        // 9 x 12 = 108 pieces.
        EXPECT_EQ(dialog.labelText("Label20"), "3024 x 4032, verkleinert auf 900 x 1200");
        EXPECT_EQ(dialog.labelText("Label11"), "Das Puzzle wird aus 108 Teilen bestehen.");
        ASSERT_NE(dialog.motif(), nullptr);
        EXPECT_EQ(dialog.motif()->width(), 900);
        testing::SaveScreenshot(dialog, "new_game_dialog_portrait_photo");
        dialog.MVButton1Click();
    });
    GameState& state = main.state();
    ASSERT_TRUE(state.Running);
    EXPECT_EQ(state.PieceCount, 9 * 12);
    EXPECT_EQ(state.MotifPath, photo);

    // Every piece laid at its place: the finished picture stands upright.
    const int s = state.SegmentSize, b = state.PieceBoxSize();
    while (state.StoreCount > 0) {
        const GridCell cell = state.CellOf(state.Store[1]);
        // The target is the centre of the piece's place, from the field origin (20, 20).
        const QPoint target(20 + cell.Column * s + b / 2, 20 + cell.Row * s + b / 2);
        // Scrolled so that the place is in view.
        main.xscrollTeileX()->setValue(std::max(0, target.x() - 300));
        main.xscrollTeileY()->setValue(std::max(0, target.y() - 300));
        Send(main.teilePaintBox(), QEvent::MouseButtonPress, QPoint(b / 2, b / 2));
        Send(main.teilePaintBox(), QEvent::MouseButtonRelease, QPoint(b / 2, b / 2));
        // Field coordinates minus the scroll offsets give the point inside the visible part of the
        // field.
        const QPoint at(target.x() - main.xscrollTeileX()->value(), target.y() - main.xscrollTeileY()->value());
        Send(main.feldPaintBox(), QEvent::MouseMove, at);
        Send(main.feldPaintBox(), QEvent::MouseButtonRelease, at);
    }
    EXPECT_TRUE(state.Finished);
    main.xscrollTeileX()->setValue(0);
    main.xscrollTeileY()->setValue(200);
    testing::SaveScreenshot(main, "main_window_portrait_photo_finished");
}

TEST_F(OpenPictureTest, WithoutShrinkingALargePhotoIsRefusedAsTooLarge)
{
    const std::string photo = portraitPhoto();
    // With shrinking off, the full 3024 x 4032 photo is too large to cut.
    SetShrinkLargeMotifs(false);
    windows.main().show();
    open(photo, [this](TformNeuSpiel& dialog) {
        // Said before OK: the size as it is, no piece count, and why.
        EXPECT_EQ(dialog.labelText("Label20"), "3024 x 4032");
        EXPECT_EQ(dialog.labelText("Label11"), "");
        EXPECT_EQ(dialog.labelText("Label21"), QString::fromUtf8(kMotifNotShrunkText));
        dialog.MVButton1Click();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        // rfind with position 0 only matches at the start, so this checks that the message begins
        // with the sentence.
        EXPECT_EQ(dialogs.messages[0].text.rfind("Das gewählte Motiv ist zu groß!", 0), 0u);
        EXPECT_TRUE(dialog.isVisible());
    });
    EXPECT_FALSE(windows.main().state().Running);
}

TEST_F(OpenPictureTest, EveryKindOfDamagedFileShowsItsReasonAndOkNamesIt)
{
    const std::string good = programFolder() + "gut.jpg";
    ASSERT_TRUE(testing::Convert({"-size", "320x240", "gradient:red-blue", "-quality", "90", good}));
    const testing::Bytes jpeg = testing::ReadAll(good);
    const std::string rle = programFolder() + "gut.bmp";
    ASSERT_TRUE(testing::Convert(
        {"-size", "320x240", "gradient:red-blue", "-colors", "16", "-compress", "RLE", "BMP3:" + rle}));
    const testing::Bytes bitmap = testing::ReadAll(rle);
    auto file = [this](const std::string& name, testing::Bytes bytes) {
        testing::WriteAll(programFolder() + name, bytes);
        return programFolder() + name;
    };
    auto cut = [](testing::Bytes b, std::size_t size) {
        b.resize(size);
        return b;
    };
    auto patched = [](testing::Bytes b, std::size_t at, std::initializer_list<std::uint8_t> values) {
        std::copy(values.begin(), values.end(), b.begin() + at);
        return b;
    };
    std::size_t frame = 0;  // the JPEG's frame header
    // Searches for the baseline frame marker 0xFF 0xC0; four bytes past it lies the sample
    // precision, which the zwoelfbit case sets to 12.
    while (frame + 1 < jpeg.size() && !(jpeg[frame] == 0xFF && jpeg[frame + 1] == 0xC0))
        ++frame;
    // Bytes 10 and 11 are the low half of the bitmap's little-endian pixel data offset, so runs is
    // where the RLE data begins.
    const std::uint32_t runs = bitmap[10] | (bitmap[11] << 8);  // where the run-length data starts

    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {file("halb.jpg", cut(jpeg, jpeg.size() / 2)), "Die Bilddatei ist unvollständig."},
        {file("halb.bmp", cut(bitmap, runs + 200)), "Die Bilddatei ist unvollständig."},
        {file("leer.png", {}), "Die Bilddatei ist unvollständig."},
        {file("zwoelfbit.jpg", patched(jpeg, frame + 4, {12})), "Dieses Bildformat kann Tesselino nicht lesen."},
        {file("notiz.txt", {'h', 'a', 'l', 'l', 'o'}), "Dieses Bildformat kann Tesselino nicht lesen."},
        {file("lauf.bmp", patched(bitmap, runs, {0, 2, 0, 255})),
         "Die Bilddatei ist bei Byte " + GroupedNumber(runs) + " beschädigt."},
        {file("riesig.bmp", patched(bitmap, 18, {0x40, 0x9C})),
         "Das Bild ist zu groß: Tesselino liest Bilder bis 30000 x 30000 Pixel."},
    };
    windows.main().show();
    open(good, [&](TformNeuSpiel& dialog) {
        EXPECT_EQ(dialog.labelText("Label21"), "");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path);
            // Each queued path answers the next file dialog opened by Button1Click.
            dialogs.fileAnswers.push_back(c.path);
            dialog.Button1Click();
            EXPECT_EQ(dialog.labelText("Label21").toStdString(), c.reason);
            // A refused file clears both the piece count and the size label.
            EXPECT_EQ(dialog.labelText("Label11"), "");
            EXPECT_EQ(dialog.labelText("Label20"), "");
            dialogs.messages.clear();
            dialog.MVButton1Click();
            ASSERT_EQ(dialogs.messages.size(), 1u);
            // The message names only the file, the part after the last '/'.
            const std::string name = c.path.substr(c.path.rfind('/') + 1);
            EXPECT_EQ(dialogs.messages[0].text,
                      "Bitte wählen Sie ein Motiv aus!\n\n„" + name + "“ kann nicht geladen werden. " + c.reason);
            EXPECT_TRUE(dialog.isVisible());
        }
        testing::SaveScreenshot(dialog, "new_game_refused_picture");
        // A good picture again: no reason, a piece count.
        dialogs.fileAnswers.push_back(good);
        dialog.Button1Click();
        EXPECT_EQ(dialog.labelText("Label21"), "");
        EXPECT_EQ(dialog.labelText("Label20"), "320 x 240");
        EXPECT_FALSE(dialog.labelText("Label11").isEmpty());
    });
    EXPECT_FALSE(windows.main().state().Running);
}

TEST_F(OpenPictureTest, ADroppedPictureOpensTheDialogAndADroppedGameIsLoaded)
{
    const std::string picture = programFolder() + "blumen.png";
    ASSERT_TRUE(testing::Convert({"-size", "240x180", "gradient:red-yellow", picture}));
    TformMain& main = windows.main();
    main.show();
    auto drop = [&](const std::string& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        // The drop is only delivered after the drag enter event has been accepted.
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&main, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&main, &dropped);
    };
    ASSERT_TRUE(WriteSetting("lastGame_SegmentSize", "60"));
    // Armed before drop because the dropped picture opens the modal dialog, and the drop call only
    // returns once the dialog closes.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TformNeuSpiel*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTimer::singleShot(400, [dialog, &picture] {
            EXPECT_EQ(dialog->pathText().toStdString(), picture);
            // 240 x 180 at size 60 gives 4 x 3 = 12 pieces.
            EXPECT_EQ(dialog->labelText("Label20"), "240 x 180");
            dialog->MVButton1Click();
        });
    });
    drop(picture);
    ASSERT_TRUE(main.state().Running);
    ASSERT_EQ(main.state().PieceCount, 12);

    const std::string game = programFolder() + "spiel.ppl";
    ASSERT_TRUE(SaveGameToFile(main.state(), {}, game));
    dialogs.answer(DialogAnswer::No);  // keep the running game
    drop(game);
    // A dropped game asks before giving up the running one, and No keeps it.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Möchten Sie das laufende Spiel wirklich abbrechen?");
    dialogs.answer(DialogAnswer::Yes);
    main.LaufendesSpielabbrechen1Click();
    EXPECT_FALSE(main.state().Running);
    main.openFile(game);  // as on the command line; no game runs, so no question
    // The message count stays at 2, the drop's question and the abort's, because loading with no
    // game running asks nothing.
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(main.state().Running);
    EXPECT_EQ(main.state().PieceCount, 12);
}

}  // namespace
}  // namespace tesselino
