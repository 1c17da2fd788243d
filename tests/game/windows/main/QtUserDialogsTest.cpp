/*
 * Checks how QtUserDialogs turns requests into Qt message boxes: their titles, icons, German
 * button labels, default button, plain-text display, width and parent window. It also checks the
 * answer given when a box is closed with Escape, the conversion of file filter strings, the German
 * translations of Qt's own dialogs and the forwarding of progress reports to a sink. The message
 * boxes are modal and block the call that opens them. So each test first calls OnNextMessageBox to
 * queue its checks and button press, then makes the blocking call.
 */
#include "WindowTestSupport.h"

#include "game/windows/kit/QtUserDialogs.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace tesselino {
namespace {

// Runs `look` on the message box as soon as it is shown, then presses the
// button whose text is `press`.
void OnNextMessageBox(std::function<void(QMessageBox&)> look, QString press)
{
    // A zero-delay timer fires only once an event loop runs, which here is the modal box's own
    // loop started by the next dialog call, so the box is then the active modal widget; this
    // helper must therefore be called before that call, not after.
    QTimer::singleShot(0, [look, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        look(*box);
        // When no button carries the text `press`, nothing is clicked and the box stays open, so
        // the blocking call under test never returns.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == press)
                b->click();
    });
}

QStringList ButtonTexts(const QMessageBox& box)
{
    QStringList out;
    for (QAbstractButton* b : box.buttons())
        out << b->text();
    // Sorting makes the comparison independent of the order in which the box lays out its buttons.
    out.sort();
    return out;
}

class QtUserDialogsTest : public testing::WindowTest {
protected:
    QtUserDialogs dialogs;
};

TEST_F(QtUserDialogsTest, AQuestionHasGermanYesAndNoWithTheChosenDefault)
{
    OnNextMessageBox(
        [](QMessageBox& box) {
            EXPECT_EQ(box.windowTitle(), "Neues Spiel");
            EXPECT_EQ(box.text(), "Möchten Sie das laufende Spiel wirklich abbrechen?");
            EXPECT_EQ(box.icon(), QMessageBox::Question);
            EXPECT_EQ(ButtonTexts(box), (QStringList{"&Ja", "&Nein"}));
            ASSERT_NE(box.defaultButton(), nullptr);
            EXPECT_EQ(box.defaultButton()->text(), "&Nein");
        },
        "&Nein");
    // The No answer comes from the click on "&Nein"; the default button is only checked, not
    // pressed.
    EXPECT_EQ(dialogs.showMessage("Neues Spiel", "Möchten Sie das laufende Spiel wirklich abbrechen?",
                                  MessageIcon::Question, MessageButtons::YesNo, DialogAnswer::No),
              DialogAnswer::No);

    OnNextMessageBox([](QMessageBox&) {}, "&Ja");
    // ask opens a yes/no question and yields true for the "&Ja" button.
    EXPECT_TRUE(dialogs.ask("Spiel abbrechen", "Wirklich?"));
}

TEST_F(QtUserDialogsTest, AnInformationHasOnlyOkAndShowsLineBreaksAndMarkupAsText)
{
    OnNextMessageBox(
        [](QMessageBox& box) {
            EXPECT_EQ(box.icon(), QMessageBox::Information);
            EXPECT_EQ(ButtonTexts(box), QStringList{"OK"});
            // With plain text the <b> tags and the line break reach the user as written instead of
            // being rendered as markup.
            EXPECT_EQ(box.textFormat(), Qt::PlainText);
            EXPECT_EQ(box.text(), "Das Motiv \"<b>a.jpg</b>\"\nfehlt.");
        },
        "OK");
    dialogs.inform("Hinweis", "Das Motiv \"<b>a.jpg</b>\"\nfehlt.");

    OnNextMessageBox([](QMessageBox& box) { EXPECT_EQ(box.icon(), QMessageBox::Critical); }, "OK");
    dialogs.error("Fehler", "kaputt");
}

TEST_F(QtUserDialogsTest, AShortMessageIsWideEnoughForItsWholeCaption)
{
    OnNextMessageBox(
        [](QMessageBox& box) {
            const int caption = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle());
            // A short text such as "Für Anna" alone would make the box narrower than its title;
            // the test demands the whole caption plus 100 pixels.
            EXPECT_GE(box.width(), caption + 100) << "the title bar's buttons beside the whole caption";
            testing::SaveScreenshot(box, "comment_box");
        },
        "OK");
    dialogs.inform("Kommentar des Spielers", "Für Anna");
}

TEST_F(QtUserDialogsTest, ABoxAskedForFromInsideADialogBelongsToThatDialog)
{
    QWidget main;
    // After setParent, boxes opened while no dialog is active belong to this window.
    dialogs.setParent(&main);
    OnNextMessageBox([&main](QMessageBox& box) { EXPECT_EQ(box.parentWidget(), &main); }, "OK");
    dialogs.inform("Hinweis", "ohne Dialog");

    QDialog dialog(&main);
    // The timer has the dialog as its context object and fires inside dialog.exec(), so the dialog
    // is the active modal window when inform is called; accept then ends exec once the box is
    // answered.
    QTimer::singleShot(0, &dialog, [&] {
        OnNextMessageBox([&dialog](QMessageBox& box) { EXPECT_EQ(box.parentWidget(), &dialog); }, "OK");
        dialogs.inform("Hinweis", "Das gewählte Motiv ist zu groß!");
        dialog.accept();
    });
    dialog.exec();
}

TEST_F(QtUserDialogsTest, ClosingABoxWithEscapeAnswersItsLastButton)
{
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // reject is what Escape does; for YesNo it yields No, the last button, even though Yes was
        // given as the default.
        box->reject();
    });
    EXPECT_EQ(
        dialogs.showMessage("Frage", "Ja oder nein?", MessageIcon::Question, MessageButtons::YesNo, DialogAnswer::Yes),
        DialogAnswer::No);
}

TEST_F(QtUserDialogsTest, FileFiltersBecomeQtNameFilters)
{
    // Each description|pattern pair becomes one name filter; a description without its own pattern
    // in brackets gets "(patterns)" with the semicolons turned into spaces, and an empty string
    // yields no filters.
    EXPECT_EQ(QtUserDialogs::nameFilters("Puzzlespiel (*.ppl)|*.ppl"), QStringList{"Puzzlespiel (*.ppl)"});
    EXPECT_EQ(QtUserDialogs::nameFilters("Bitmap-Datei (*.bmp)|*.bmp|Bilder|*.jpg;*.bmp"),
              (QStringList{"Bitmap-Datei (*.bmp)", "Bilder (*.jpg *.bmp)"}));
    EXPECT_TRUE(QtUserDialogs::nameFilters("").isEmpty());
}

TEST_F(QtUserDialogsTest, QtsOwnDialogsSpeakGerman)
{
    // Looks up Qt's own translation contexts, so these checks fail unless a German translator for
    // Qt is active in the test application.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Suchen in:");
    EXPECT_EQ(QCoreApplication::translate("QColorDialog", "&Red:"), "&Rot:");
}

TEST_F(QtUserDialogsTest, ProgressGoesToTheProgressWindow)
{
    std::vector<std::pair<std::string, double>> seen;
    // The sink records every call, including the empty text, which the progress window takes as
    // the signal to close.
    dialogs.setProgressSink([&](const std::string& t, double f) { seen.emplace_back(t, f); });
    dialogs.showProgress("Vorbereitungen...", 0.2);
    dialogs.showProgress("", 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "Vorbereitungen...");
    EXPECT_EQ(seen[1].first, "");
}

}  // namespace
}  // namespace tesselino
