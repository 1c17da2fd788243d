/*
 * Drives the picture-open dialog end to end on a temporary folder holding a large bitmap, a small
 * JPEG with an upper-case extension, a damaged JPEG, a very wide PNG, a text file and a subfolder.
 * Most tests start TOpenPicDialog::Execute through run, which queues a script that acts on the
 * modal THilfsForm2 once the event loop is up and then confirms or cancels it. Execute's result
 * and fileName are checked after it returns. Other tests build THilfsForm2 directly or call its
 * static preview helpers, and the last test checks ShownFileName, which the list and label use for
 * names with control characters.
 */
#include "widgets/MVOpenPicDialog.h"

#include "platform/BitmapFile.h"
#include "widgets/ShownFileName.h"
#include "widgets/TLabel90.h"
#include "widgets/TMVButton.h"

#include "WidgetTest.h"

#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <functional>

using tesselino::Picture;
using tesselino::THilfsForm2;
using tesselino::TOpenPicDialog;
using namespace tesselino::test;

namespace {

// Each test gets a fresh temporary folder from SetUp, and QTemporaryDir removes it with the
// fixture.
class MVOpenPicDialogTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        // Written with the project's own bitmap writer at 24 bits. 1600 x 1200 is the size later
        // expected in the label and in the preview rect.
        Picture big(1600, 1200, 24);
        big.fill(0x3060C0);
        ASSERT_TRUE(tesselino::WriteBitmapFile(path("big.bmp").toStdString(), big));
        QImage small(50, 20, QImage::Format_RGB32);
        small.fill(qRgb(200, 30, 30));
        // The upper-case extension shows that the picture filter and the list order ignore case.
        ASSERT_TRUE(small.save(path("SMALL.JPG"), "JPEG", 100));
        // Too short to be a whole picture, so the tests expect it to be listed but reported as
        // incomplete, with OK disabled.
        writeFile("broken.jpg", "\xFF\xD8\xFF\xE0 not really a JPEG");
        QImage wide(2000, 100, QImage::Format_RGB32);
        wide.fill(qRgb(30, 200, 30));
        // Wider than a motif may be, to show that size alone does not reject a picture.
        ASSERT_TRUE(wide.save(path("breit.png"), "PNG"));
        // Not a picture, so it must stay out of the file list.
        writeFile("notes.txt", "text");
        // The subfolder appears only in the folder list, never among the files.
        QDir(dir_.path()).mkdir(QStringLiteral("Unterordner"));
    }
    QString path(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }
    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Runs the dialog with `script` acting on its window once it is up.
    bool run(TOpenPicDialog& dialog, std::function<void(THilfsForm2&)> script)
    {
        // A zero-delay timer fires only once Execute's modal loop runs, so the form is then the
        // active modal widget. A failed ASSERT here leaves only the lambda.
        QTimer::singleShot(0, [script] {
            auto* form = qobject_cast<THilfsForm2*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            script(*form);
        });
        // Execute blocks until the form closes, so every script below ends by confirming or
        // cancelling. The returned bool tells which.
        return dialog.Execute();
    }
    static void key(QWidget& target, int k)
    {
        // Only a press is sent, with no text, which is enough for the dialog to act on Return and
        // Escape.
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&target, &press);
    }
    static QStringList files(const THilfsForm2& form)
    {
        QStringList names;
        for (int i = 0; i < form.FileListBox1->count(); ++i)
            names << form.FileListBox1->item(i)->text();
        return names;
    }

    QTemporaryDir dir_;
};

TEST_F(MVOpenPicDialogTest, PreviewKeepsTheAspectWithinAMargin)
{
    // The expected rects fit a 191-pixel box inside 5-pixel margins. For example, 1600 x 1200
    // scaled to 191 wide gives 1200 * 191 / 1600 = 143.25, kept as 143, and is centred at (201 -
    // 143) / 2 = 29. Likewise, 50 x 20 gives height 76 at y = 62.
    EXPECT_EQ(THilfsForm2::previewRect(1600, 1200), QRect(5, 29, 191, 143));
    EXPECT_EQ(THilfsForm2::previewRect(50, 20), QRect(5, 62, 191, 76));
    EXPECT_EQ(THilfsForm2::previewRect(20, 50), QRect(62, 5, 76, 191));
    EXPECT_EQ(THilfsForm2::previewRect(191, 191), QRect(5, 5, 191, 191));

    // A 50 x 20 picture fills the 191 x 76 rect at (5, 62) from above, and one red corner pixel
    // shows how pixels are scaled.
    Picture picture(50, 20, 32);
    picture.fill(0x102030);
    picture.setPixel(0, 0, 0xFF0000);
    const Picture preview = THilfsForm2::previewOf(picture);
    // 201 = 5 + 191 + 5, the margins plus the box.
    ASSERT_EQ(preview.width(), 201);
    // Each probe sits just outside or just inside an edge of the rect. x 4 and 196 and y 61 and
    // 138 are white margin, while x 195 and y 137 are the last pixels inside (5 + 191 - 1, 62 + 76
    // - 1).
    EXPECT_EQ(preview.pixel(4, 100), 0xFFFFFFu);
    EXPECT_EQ(preview.pixel(100, 61), 0xFFFFFFu);
    EXPECT_EQ(preview.pixel(100, 62), 0x102030u);
    EXPECT_EQ(preview.pixel(195, 137), 0x102030u);
    EXPECT_EQ(preview.pixel(196, 137), 0xFFFFFFu);
    EXPECT_EQ(preview.pixel(100, 138), 0xFFFFFFu);
    EXPECT_EQ(preview.pixel(5, 62), 0xFF0000u);  // enlarged, not blended
    // Each source pixel spans 191 / 50 ≈ 3.8 preview pixels, so the corner's red covers x 5 to 8
    // and x 9 already shows the next source pixel.
    EXPECT_EQ(preview.pixel(7, 64), 0xFF0000u);
    EXPECT_EQ(preview.pixel(9, 62), 0x102030u);
}

TEST_F(MVOpenPicDialogTest, ChoosingAPictureReturnsItsPath)
{
    TOpenPicDialog dialog;
    // The default title appears both as the window title and, with a leading space, as the caption
    // label.
    EXPECT_EQ(dialog.title(), QStringLiteral("Bild laden..."));
    dialog.setInitialDir(dir_.path());
    const bool chosen = run(dialog, [&](THilfsForm2& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Bild laden..."));
        EXPECT_EQ(form.Label901->caption(), QStringLiteral(" Bild laden..."));
        EXPECT_EQ(form.size(), QSize(558, 380));
        EXPECT_GT(form.DriveComboBox1->count(), 0);
        // Only the four pictures are listed, sorted without regard to case. The text file and the
        // subfolder are left out.
        EXPECT_EQ(files(form), (QStringList{QStringLiteral("big.bmp"), QStringLiteral("breit.png"),
                                            QStringLiteral("broken.jpg"), QStringLiteral("SMALL.JPG")}));
        // OK stays off until a picture that previews is selected.
        EXPECT_FALSE(form.MVButton1->isEnabled());

        ASSERT_TRUE(form.selectFile(QStringLiteral("big.bmp")));
        EXPECT_TRUE(form.MVButton1->isEnabled());
        // The label shows the name, a newline, then the width x height read from the file.
        EXPECT_EQ(form.Label2->text(), QStringLiteral("big.bmp\n1600 x 1200"));
        const QImage shown = form.Image1->pixmap().toImage();
        // Row 28 is margin and row 29 is the first picture row, matching previewRect(1600, 1200).
        EXPECT_EQ(rgbAt(shown, 100, 28), 0xFFFFFFu);
        EXPECT_EQ(rgbAt(shown, 100, 29), 0x3060C0u);

        // A damaged file disables OK, keeps the old preview and says why (its
        // first block claims more bytes than the file has).
        ASSERT_TRUE(form.selectFile(QStringLiteral("broken.jpg")));
        EXPECT_FALSE(form.MVButton1->isEnabled());
        EXPECT_EQ(form.Label2->text(), QStringLiteral("broken.jpg\nDie Bilddatei ist unvollständig."));
        EXPECT_EQ(rgbAt(form.Image1->pixmap().toImage(), 100, 29), 0x3060C0u);

        // A picture larger than a motif may be shows its own size.
        ASSERT_TRUE(form.selectFile(QStringLiteral("breit.png")));
        EXPECT_TRUE(form.MVButton1->isEnabled());
        EXPECT_EQ(form.Label2->text(), QStringLiteral("breit.png\n2000 x 100"));

        ASSERT_TRUE(form.selectFile(QStringLiteral("SMALL.JPG")));
        EXPECT_TRUE(form.MVButton1->isEnabled());
        EXPECT_EQ(form.Label2->text(), QStringLiteral("SMALL.JPG\n50 x 20"));
        saveScreenshot(form, QStringLiteral("TOpenPicDialog"));
        key(*form.FileListBox1, Qt::Key_Return);  // the default button
    });
    EXPECT_TRUE(chosen);
    // fileName is the full path in the shown folder, not just the row text.
    EXPECT_EQ(dialog.fileName(), path(QStringLiteral("SMALL.JPG")));
}

TEST_F(MVOpenPicDialogTest, CancelReturnsNothing)
{
    TOpenPicDialog dialog;
    dialog.setTitle(QStringLiteral("Motiv"));
    dialog.setInitialDir(dir_.path());
    const bool chosen = run(dialog, [&](THilfsForm2& form) {
        form.selectFile(QStringLiteral("big.bmp"));
        form.close();  // no close box: ignored
        EXPECT_TRUE(form.isVisible());
        // Escape cancels even though a picture is selected, and nothing from that selection
        // reaches fileName.
        key(*form.FileListBox1, Qt::Key_Escape);
    });
    EXPECT_FALSE(chosen);
    EXPECT_TRUE(dialog.fileName().isEmpty());
}

TEST_F(MVOpenPicDialogTest, DoubleClickConfirmsAPictureThatPreviews)
{
    TOpenPicDialog dialog;
    dialog.setInitialDir(dir_.path());
    const bool chosen = run(dialog, [&](THilfsForm2& form) {
        form.selectFile(QStringLiteral("broken.jpg"));
        form.FileListBox1DblClick();
        EXPECT_TRUE(form.isVisible());  // nothing to confirm
        form.selectFile(QStringLiteral("big.bmp"));
        // With a picture that previews, a double-click confirms just as OK does.
        form.FileListBox1DblClick();
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(dialog.fileName(), path(QStringLiteral("big.bmp")));
}

TEST_F(MVOpenPicDialogTest, FolderListWalksIntoSubfolders)
{
    THilfsForm2 form;
    form.setFolder(dir_.path());
    // The last entry here is the fixture's single subfolder. Its text is compared trimmed, since
    // padding may come before the name.
    const int last = form.DirectoryListBox1->count() - 1;
    ASSERT_GE(last, 1);
    QListWidgetItem* sub = form.DirectoryListBox1->item(last);
    EXPECT_EQ(sub->text().trimmed(), QStringLiteral("Unterordner"));
    // Emitting itemActivated directly triggers the same handling as activating the row by mouse or
    // key.
    emit form.DirectoryListBox1->itemActivated(sub);
    EXPECT_EQ(form.folder(), path(QStringLiteral("Unterordner")));
    // The subfolder holds no files, so the file list is emptied.
    EXPECT_EQ(form.FileListBox1->count(), 0);
    EXPECT_EQ(form.DirectoryListBox1->item(0)->text(), QStringLiteral("/"));
    // A folder that does not exist is refused, and the previous folder stays shown.
    form.setFolder(path(QStringLiteral("does-not-exist")));
    EXPECT_EQ(form.folder(), path(QStringLiteral("Unterordner")));
}

}  // namespace

TEST_F(MVOpenPicDialogTest, ATypedOrPastedPathOpensFoldersAndTakesPictures)
{
    TOpenPicDialog dialog;
    dialog.setInitialDir(dir_.path());
    bool chosen = run(dialog, [&](THilfsForm2& form) {
        EXPECT_EQ(form.Label3->text(), QStringLiteral("Name oder Pfad:"));
        form.Edit1->setText(QStringLiteral("Unterordner"));  // relative to the folder shown
        form.Edit1Enter();
        EXPECT_EQ(form.folder(), path(QStringLiteral("Unterordner")));
        EXPECT_TRUE(form.Edit1->text().isEmpty());

        form.Edit1->setText(QStringLiteral("fehlt.jpg"));
        // A missing file keeps the form open and reports the problem in the label.
        form.Edit1Enter();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.Label2->text(), QStringLiteral("fehlt.jpg\nDiese Datei gibt es nicht."));

        form.Edit1->setText(QStringLiteral("  ../broken.jpg "));  // damaged: stays open
        form.Edit1Enter();
        EXPECT_TRUE(form.isVisible());
        // Surrounding spaces are dropped and the ".." is resolved, so the folder changes back to
        // the fixture's folder even though the damaged file is refused.
        EXPECT_EQ(form.folder(), dir_.path());
        EXPECT_FALSE(form.MVButton1->isEnabled());

        // A file URL is turned into a local path, and Return in the edit confirms just as
        // Edit1Enter does.
        form.Edit1->setText(QUrl::fromLocalFile(path(QStringLiteral("big.bmp"))).toString());
        key(*form.Edit1, Qt::Key_Return);
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(dialog.fileName(), path(QStringLiteral("big.bmp")));

    // A hidden picture the list leaves out is taken when named.
    QFile::copy(path(QStringLiteral("SMALL.JPG")), path(QStringLiteral(".versteckt.jpg")));
    // The same dialog can run again, and the second Execute sets a new fileName.
    chosen = run(dialog, [&](THilfsForm2& form) {
        form.Edit1->setText(path(QStringLiteral(".versteckt.jpg")));
        form.Edit1Enter();
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(dialog.fileName(), path(QStringLiteral(".versteckt.jpg")));
}

TEST_F(MVOpenPicDialogTest, PlacesComeBeforeTheVolumesAndLeadToTheirFolders)
{
    TOpenPicDialog dialog;
    // Starting in the subfolder makes the motif place a real change of folder.
    dialog.setInitialDir(path(QStringLiteral("Unterordner")));
    dialog.setMotifFolder(dir_.path());
    run(dialog, [&](THilfsForm2& form) {
        QComboBox& places = *form.DriveComboBox1;
        // The home folder comes first, and its item data holds the cleaned path that the place
        // leads to.
        EXPECT_EQ(places.itemText(0), QStringLiteral("Persönlicher Ordner"));
        EXPECT_EQ(places.itemData(0).toString(), QDir::cleanPath(QDir::homePath()));
        const int motif = places.findText(QStringLiteral("Ordner des Motivs"));
        ASSERT_GE(motif, 0);
        // Emitted directly, as a user choosing that entry would. The combo then keeps that place
        // selected after the folder changes.
        emit places.activated(motif);
        EXPECT_EQ(form.folder(), dir_.path());
        EXPECT_EQ(places.currentIndex(), motif);
        EXPECT_EQ(files(form).size(), 4);
        // Typing in the list jumps to the first name that begins so.
        form.FileListBox1->setFocus();
        for (const char c : {'b', 'r'}) {
            // The event carries the character text, which the type-ahead matches on. "b" alone
            // would pick big.bmp, and "br" moves on to breit.png.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (c - 'a'), Qt::NoModifier, QString(QLatin1Char(c)));
            QApplication::sendEvent(form.FileListBox1, &press);
        }
        ASSERT_NE(form.FileListBox1->currentItem(), nullptr);
        EXPECT_EQ(form.FileListBox1->currentItem()->text(), QStringLiteral("breit.png"));
        // A selection made by typing updates the preview state too, so OK is enabled.
        EXPECT_TRUE(form.MVButton1->isEnabled());
        form.Edit1->setText(QStringLiteral("Unter"));
        saveScreenshot(form, QStringLiteral("TOpenPicDialog_places"));
        // Closes the form with text still in the edit, and the result of run is not checked here.
        form.MVButton2Click();
    });
}

TEST_F(MVOpenPicDialogTest, NamesWithControlCharactersShowOnOneRowEscaped)
{
    QFile::copy(path(QStringLiteral("SMALL.JPG")), path(QStringLiteral("zwei\nZeilen.jpg")));
    QFile::copy(path(QStringLiteral("SMALL.JPG")), path(QStringLiteral("mit\tTab\x01.jpg")));
    THilfsForm2 form;
    form.setFolder(dir_.path());
    // The list shows the escaped form, so each name stays on one row.
    EXPECT_TRUE(files(form).contains(QStringLiteral("zwei\\nZeilen.jpg")));
    EXPECT_TRUE(files(form).contains(QStringLiteral("mit\\tTab\\x01.jpg")));
    // selectFile takes the real name, not the escaped one that is shown.
    ASSERT_TRUE(form.selectFile(QStringLiteral("zwei\nZeilen.jpg")));
    // Only the name part is escaped. The newline before the size is the label's own row break.
    EXPECT_EQ(form.Label2->text(), QStringLiteral("zwei\\nZeilen.jpg\n50 x 20"));
    form.MVButton1Click();
    // chosen gives the real path, newline included, not the shown text.
    EXPECT_EQ(form.chosen(), path(QStringLiteral("zwei\nZeilen.jpg")));
}

TEST(ShownFileName, EscapesEveryControlCharacterAndNothingElse)
{
    using tesselino::ShownFileName;
    // Letters beyond ASCII, the euro sign and a backslash pass through unchanged, and the
    // backslash is not doubled.
    EXPECT_EQ(ShownFileName(QStringLiteral("Ä ö ß € \\ name.jpg")), QStringLiteral("Ä ö ß € \\ name.jpg"));
    // Newline, carriage return and tab use their short escapes.
    EXPECT_EQ(ShownFileName(QStringLiteral("a\nb\rc\td")), QStringLiteral("a\\nb\\rc\\td"));
    // Other controls, including 0x7F and 0x85, become a backslash, x and two upper-case hex
    // digits. The characters after the escape character stay plain.
    EXPECT_EQ(ShownFileName(QString::fromUtf16(u"\x1b[31m\x7f\x85")), QStringLiteral("\\x1B[31m\\x7F\\x85"));
}
