/*
 * Tests the colour button TMVButton and the toolbar button TFloat by sending synthetic mouse, key,
 * focus and hover events straight to the widgets and checking their state, click counts and
 * rendered pixels. The events go through QApplication::sendEvent, which handles them before
 * returning, so each expectation sees the effect at once. Dialog builds a shown window with a text
 * field, an OK button as default and an Abbruch button as cancel, and counts the clicks of each.
 * Pixel checks use fixed coordinates derived from the button sizes, and the two screenshot tests
 * only save pictures.
 */
#include "widgets/TFloat.h"
#include "widgets/TMVButton.h"

#include "widgets/KitFont.h"

#include "WidgetTest.h"

#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShortcut>

#include <chrono>

using tesselino::TFloat;
using tesselino::TMVButton;
using namespace tesselino::test;

namespace {

class ButtonTest : public WidgetTest {};

// The event always names the left button as its cause; held gives the buttons still down
// afterwards, and the global position is mapped from the widget's own.
void sendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}
void press(QWidget& w, QPoint at)
{
    sendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
}
// A move with the left button held, i.e. a drag.
void move(QWidget& w, QPoint at)
{
    sendMouse(w, QEvent::MouseMove, at, Qt::LeftButton);
}
// After release no button is held any more.
void release(QWidget& w, QPoint at)
{
    sendMouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// text carries the typed character, which keys such as space and letters need to act as typing.
void sendKey(QWidget& widget, QEvent::Type type, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
             const QString& text = {})
{
    QKeyEvent event(type, key, mods, text);
    QApplication::sendEvent(&widget, &event);
}

// A dialog with a text field and OK / Abbruch buttons, shown and focused.
struct Dialog {
    // window is declared first so it exists before the initialisers below create the controls as
    // its children; it owns and deletes them.
    QDialog window;
    QLineEdit* edit = new QLineEdit(&window);
    TMVButton* ok = new TMVButton(&window);
    TMVButton* cancel = new TMVButton(&window);
    int okClicks = 0;
    int cancelClicks = 0;

    Dialog()
    {
        window.resize(300, 100);
        // The &O in the caption makes O the accelerator; the object name follows the MVButtonN
        // pattern the button uses as a caption.
        ok->setObjectName(QStringLiteral("MVButton1"));
        ok->setCaption(QStringLiteral("&OK"));
        ok->setColor(QColor(0, 255, 0));
        ok->setDefault(true);
        ok->move(10, 50);
        cancel->setCaption(QStringLiteral("Abbruch"));
        cancel->setCancel(true);
        cancel->move(150, 50);
        QObject::connect(ok, &TMVButton::clicked, [this] { ++okClicks; });
        QObject::connect(cancel, &TMVButton::clicked, [this] { ++cancelClicks; });
        window.show();
        window.activateWindow();
        edit->setFocus();
        // Processes the show and focus events so the window is active and the text field focused
        // before a test sends keys.
        QApplication::processEvents();
    }
};

TEST_F(ButtonTest, ColourButtonStartsWithItsDefaults)
{
    TMVButton button;
    button.setObjectName(QStringLiteral("MVButton7"));
    EXPECT_EQ(button.size(), QSize(120, 22));
    EXPECT_FALSE(button.schatten());
    EXPECT_FALSE(button.isDefault());
    EXPECT_FALSE(button.isCancel());
    EXPECT_TRUE(button.tabStop());
    EXPECT_EQ(button.color(), QColor(255, 0, 0));
    EXPECT_EQ(button.captionFont().family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(button.captionFont().pointSize(), 9);
    // The caption starts as a placeholder and is replaced by the object name on the first render.
    EXPECT_EQ(button.caption(), QStringLiteral("/*-/"));
    button.render();
    EXPECT_EQ(button.caption(), QStringLiteral("MVButton7"));
}

TEST_F(ButtonTest, ColourButtonDrawsItsBevelFaceAndFrame)
{
    TMVButton button;
    button.setCaption(QString());
    button.resize(65, 22);
    QImage image = button.render();
    EXPECT_EQ(rgbAt(image, 0, 0), 0x000000u);  // outline
    EXPECT_EQ(rgbAt(image, 2, 2), 0xFFFFFFu);  // raised highlight
    EXPECT_EQ(rgbAt(image, 1, 10), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(image, 3, 3), 0xFF0000u);    // face from (3,3)
    // At 65 x 22 the face runs from (3, 3) to (W - 5, H - 5) = (60, 17); right of and below it lie
    // the dark bevel and the outline.
    EXPECT_EQ(rgbAt(image, 60, 17), 0xFF0000u);  // ...to (W-5,H-5)
    EXPECT_EQ(rgbAt(image, 61, 17), 0x000000u);  // dark bevel
    EXPECT_EQ(rgbAt(image, 30, 18), 0x000000u);
    EXPECT_EQ(rgbAt(image, 64, 21), 0x000000u);

    button.setEnabled(false);
    EXPECT_EQ(rgbAt(button.render(), 30, 10), 0xC0C0C0u);  // silver when disabled
}

TEST_F(ButtonTest, ColourButtonSinksWhilePressedAndClicksOnRelease)
{
    Dialog dialog;
    TMVButton& ok = *dialog.ok;
    press(ok, {5, 5});
    // Pressing also moves the focus to the button.
    EXPECT_TRUE(ok.isSunk());
    EXPECT_TRUE(ok.hasFocus());
    const QImage sunk = ok.render();
    // Sunk, the face starts one pixel earlier, at (2, 2), and reaches (61, 18), while the left
    // highlight turns dark.
    EXPECT_EQ(rgbAt(sunk, 2, 2), 0x00FF00u);   // face moves down-right by one
    EXPECT_EQ(rgbAt(sunk, 1, 10), 0x000000u);  // highlight turns dark
    EXPECT_EQ(rgbAt(sunk, 61, 18), 0x00FF00u);
    release(ok, {5, 5});
    EXPECT_FALSE(ok.isSunk());
    EXPECT_EQ(dialog.okClicks, 1);
}

TEST_F(ButtonTest, ColourButtonPressedAndDraggedOutDoesNotClick)
{
    Dialog dialog;
    TMVButton& ok = *dialog.ok;
    press(ok, {5, 5});
    move(ok, {200, 5});
    // Dragging out cancels the press: moving back in and releasing gives no click.
    EXPECT_FALSE(ok.isSunk());  // raised again
    move(ok, {5, 5});
    release(ok, {5, 5});
    EXPECT_EQ(dialog.okClicks, 0);
}

TEST_F(ButtonTest, DisabledColourButtonIgnoresPresses)
{
    Dialog dialog;
    dialog.ok->setEnabled(false);
    // Neither a programmatic click nor Return in the text field may reach a disabled default
    // button.
    dialog.ok->click();
    sendKey(*dialog.edit, QEvent::KeyPress, Qt::Key_Return);
    EXPECT_EQ(dialog.okClicks, 0);
}

TEST_F(ButtonTest, SpaceOnFocusedColourButtonClicksOnce)
{
    Dialog dialog;
    TMVButton& ok = *dialog.ok;
    ok.setFocus();
    QApplication::processEvents();
    sendKey(ok, QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_TRUE(ok.isSunk());
    // Space sinks the button on press and clicks on release, once.
    sendKey(ok, QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(dialog.okClicks, 1);

    // Released while the mouse still holds it: no click from the space bar.
    press(ok, {5, 5});
    sendKey(ok, QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    sendKey(ok, QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(dialog.okClicks, 1);
    release(ok, {5, 5});
    // The space release is ignored while the mouse holds the button; the click then comes from the
    // mouse release.
    EXPECT_EQ(dialog.okClicks, 2);
}

TEST_F(ButtonTest, EnterAndEscapeReachDefaultAndCancelButtons)
{
    Dialog dialog;
    const auto start = std::chrono::steady_clock::now();
    sendKey(*dialog.edit, QEvent::KeyPress, Qt::Key_Return);
    // Return shows the default button sunk for at least 20 ms before it clicks, and leaves the
    // focus on that button.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));  // shown sunk
    EXPECT_EQ(dialog.okClicks, 1);
    EXPECT_TRUE(dialog.ok->hasFocus());
    // The keypad Enter counts as Return, but Shift+Return does not press the default button.
    sendKey(*dialog.edit, QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(dialog.okClicks, 2);
    sendKey(*dialog.edit, QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(dialog.okClicks, 2);

    sendKey(*dialog.edit, QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_EQ(dialog.cancelClicks, 1);
    EXPECT_TRUE(dialog.window.isVisible());  // the button decides, not the dialog
}

TEST_F(ButtonTest, AcceleratorClicksTheButton)
{
    Dialog dialog;
    // The accelerator is the letter after & in the caption, in lower case.
    EXPECT_EQ(dialog.ok->accelerator(), QLatin1Char('o'));
    // Alt+O is a window shortcut, whatever has the focus.
    auto* shortcut = dialog.ok->findChild<QShortcut*>();
    ASSERT_NE(shortcut, nullptr);
    EXPECT_EQ(shortcut->key(), QKeySequence(Qt::ALT | Qt::Key_O));
    // Emitting activated stands in for pressing Alt+O, which the shortcut receives wherever the
    // focus is.
    emit shortcut->activated();
    EXPECT_EQ(dialog.okClicks, 1);
    // A plain "o" goes to the text field when it has the focus...
    dialog.edit->setFocus();
    sendKey(*dialog.edit, QEvent::KeyPress, Qt::Key_O, Qt::NoModifier, QStringLiteral("o"));
    EXPECT_EQ(dialog.okClicks, 1);
    EXPECT_EQ(dialog.edit->text(), QStringLiteral("o"));
    // ...and to the button when no control takes letters.
    dialog.cancel->setFocus();
    sendKey(*dialog.cancel, QEvent::KeyPress, Qt::Key_O, Qt::NoModifier, QStringLiteral("o"));
    // With the cancel button focused nothing takes letters, so a plain o clicks the button whose
    // accelerator it is.
    EXPECT_EQ(dialog.okClicks, 2);
}

TEST_F(ButtonTest, ColourButtonsLookRightOnScreen)
{
    Dialog dialog;
    dialog.ok->setSchatten(true);
    dialog.ok->setFocus();
    QApplication::processEvents();
    saveScreenshot(dialog.window, QStringLiteral("TMVButton_dialog"));
}

QImage solidPicture(int w, int h, QRgb colour)
{
    // An RGB32 picture of one colour, so any pixel read from the drawn picture shows which picture
    // was used.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST_F(ButtonTest, ToolbarButtonSizesItselfToItsContent)
{
    TFloat button;
    EXPECT_EQ(button.size(), QSize(17, 17));
    button.setCaptionFont(tesselino::kitFont(8));
    button.setCaption1(QStringLiteral("Neues Spiel"));
    button.setBitmap(solidPicture(32, 32, qRgb(0, 0, 255)));
    const QFontMetrics metrics(button.captionFont());
    // The width is the larger of the picture's 32 pixels and the caption's advance, plus 12 for
    // the rim.
    EXPECT_EQ(button.width(), std::max(32, metrics.horizontalAdvance(QStringLiteral("Neues Spiel"))) + 12);
    // The height is the picture, one line of caption and 10 pixels of rim; a second caption adds
    // one more line.
    EXPECT_EQ(button.height(), 32 + metrics.height() + 10);
    button.setCaption2(QStringLiteral("x"));
    EXPECT_EQ(button.height(), 32 + 2 * metrics.height() + 10);
}

TEST_F(ButtonTest, ToolbarButtonShowsInactivePictureUntilHovered)
{
    TFloat button;
    button.setBitmap(solidPicture(32, 16, qRgb(0, 0, 255)));
    button.setBitmapInactive(solidPicture(32, 16, qRgb(0, 255, 0)));
    // Without a caption the width is max(32, 0) + 12 = 44, which places the picture at 44 / 2 - 16
    // + 1 = 7.
    const int W = button.width();  // 44
    ASSERT_EQ(W, 44);
    // Picture at left = W/2 - 16 + 1, top = 7; white around it is transparent.
    QImage image = button.render();
    EXPECT_EQ(image.pixel(7, 7), qRgb(0, 255, 0));
    // The 32 x 16 picture drawn at (7, 7) ends at (38, 22).
    EXPECT_EQ(image.pixel(38, 22), qRgb(0, 255, 0));
    EXPECT_EQ(qAlpha(image.pixel(6, 7)), 0);
    EXPECT_EQ(qAlpha(image.pixel(7, 6)), 0);

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    // rand() is true while the frame is shown on hover.
    EXPECT_TRUE(button.rand());
    image = button.render();
    // On hover the normal picture is drawn two pixels further right and down, at (9, 9), inside a
    // frame of black, gray and silver lines at x = 1, 2 and 3; column 0 stays transparent.
    EXPECT_EQ(image.pixel(9, 9), qRgb(0, 0, 255));  // shifted by 2 with the frame
    EXPECT_EQ(image.pixel(0, 10) >> 24, 0u);
    EXPECT_EQ(image.pixel(1, 10), qRgb(0, 0, 0));  // black, gray, silver frame
    EXPECT_EQ(image.pixel(2, 10), qRgb(128, 128, 128));
    EXPECT_EQ(image.pixel(3, 10), qRgb(192, 192, 192));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.rand());
}

TEST_F(ButtonTest, ToolbarButtonDrawsItsLargePicturesOnADisplayOfScaleTwo)
{
    TFloat button;
    button.setBitmap(solidPicture(32, 16, qRgb(0, 0, 255)));
    button.setBitmapInactive(solidPicture(32, 16, qRgb(0, 255, 0)));
    // The large inactive picture: green with a red pixel column at 1 (half a plain pixel).
    QImage large = solidPicture(64, 32, qRgb(0, 255, 0));
    for (int y = 0; y < 32; ++y)
        large.setPixel(1, y, qRgb(255, 0, 0));
    // Both large pictures are given at once; the normal one is plain blue and the inactive one is
    // the green one with the red column.
    button.setBitmaps2x(solidPicture(64, 32, qRgb(0, 0, 255)), large);
    EXPECT_EQ(button.width(), 44);  // the same size in the button's pixels
    const QImage image = button.render(2);
    ASSERT_EQ(image.size(), QSize(88, button.height() * 2));
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    // The picture at (7, 7) as before, in device pixels (14, 14), with its own pixels.
    EXPECT_EQ(image.pixel(14, 14), qRgb(0, 255, 0));
    // The red column shows at device pixel 14 + 1 = 15, so the large picture is drawn pixel for
    // pixel, not the small one scaled up.
    EXPECT_EQ(image.pixel(15, 14), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(16, 14), qRgb(0, 255, 0));
    EXPECT_EQ(qAlpha(image.pixel(13, 14)), 0);
    // Scale 1 stays as it was: the plain picture.
    EXPECT_EQ(button.render(1).pixel(7, 7), qRgb(0, 255, 0));
    // At scale 1 the plain pictures are still used, and the rendered size equals the button's
    // size.
    EXPECT_EQ(button.render(1).size(), QSize(44, button.height()));
}

TEST_F(ButtonTest, ToolbarButtonDropsItsFrameWhenAModalWindowOpensOverIt)
{
    QWidget bar;
    bar.resize(160, 41);
    TFloat* button = new TFloat(&bar);
    button->setBitmap(solidPicture(32, 16, qRgb(0, 0, 255)));
    bar.show();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(button, &enter);
    ASSERT_TRUE(button->rand());

    QDialog modal(&bar);
    // open() shows the dialog window modal without blocking, so the test goes on while it is open.
    modal.open();  // window modal over the toolbar; no leave event reaches the button
    QApplication::processEvents();
    // The frame must go although no leave event came, or the toolbar would keep showing a hover
    // under the dialog.
    EXPECT_FALSE(button->rand());
    modal.close();
}

TEST_F(ButtonTest, DisabledToolbarButtonIgnoresHoverAndClicks)
{
    TFloat button;
    button.setBitmap(solidPicture(32, 16, qRgb(0, 0, 0)));
    int clicks = 0;
    QObject::connect(&button, &TFloat::clicked, [&] { ++clicks; });
    press(button, {10, 10});
    release(button, {10, 10});
    EXPECT_EQ(clicks, 1);

    // setButtonEnabled keeps the widget enabled for Qt but makes the button ignore hover and
    // clicks.
    button.setButtonEnabled(false);
    EXPECT_TRUE(button.isEnabled());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    EXPECT_FALSE(button.rand());
    press(button, {10, 10});
    release(button, {10, 10});
    EXPECT_EQ(clicks, 1);
    const QColor h = button.palette().color(QPalette::Highlight);
    // The disabled button is drawn at (10, 10) in the palette's highlight colour with each channel
    // halved.
    EXPECT_EQ(button.render().pixel(10, 10), qRgb(h.red() / 2, h.green() / 2, h.blue() / 2));
}

TEST_F(ButtonTest, ToolbarButtonShowsTheFocusOnlyToTheKeyboard)
{
    QWidget window;
    window.resize(200, 60);
    auto* edit = new QLineEdit(&window);
    auto* button = new TFloat(&window);
    button->setBitmap(solidPicture(32, 16, qRgb(0, 0, 255)));
    button->move(100, 0);
    int clicks = 0;
    QObject::connect(button, &TFloat::clicked, [&] { ++clicks; });
    window.show();
    window.activateWindow();
    edit->setFocus();
    QApplication::processEvents();
    // The frame's outer black line at (1, 10) tells whether the focus frame is drawn.
    const auto framed = [&] { return button->render().pixel(1, 10) == qRgb(0, 0, 0); };

    // Tab brings it there, framed; Space and Enter press it.
    sendKey(*edit, QEvent::KeyPress, Qt::Key_Tab);
    ASSERT_TRUE(button->hasFocus());
    EXPECT_TRUE(button->showsFocus());
    EXPECT_TRUE(framed());
    sendKey(*button, QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    sendKey(*button, QEvent::KeyPress, Qt::Key_Return);
    // Space and Return each click once, making 2.
    EXPECT_EQ(clicks, 2);

    // A dialog opening over it and closing again keeps the frame.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason), in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(button, &out);
    QApplication::sendEvent(button, &in);
    // Losing and regaining focus with the window, as when a dialog opens and closes, keeps the
    // keyboard frame.
    EXPECT_TRUE(button->showsFocus());

    // A click takes the frame away, and the keys no longer press it.
    press(*button, {10, 10});
    release(*button, {10, 10});
    EXPECT_EQ(clicks, 3);
    EXPECT_FALSE(button->showsFocus());
    EXPECT_FALSE(framed());
    sendKey(*button, QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // After a mouse click the focus stays but the keys no longer press the button, so the count
    // stays at 3.
    EXPECT_EQ(clicks, 3);

    // Focus that arrives with the window, not by the keyboard, stays unseen.
    edit->setFocus();
    // Focus given with ActiveWindowFocusReason arrives with the window, not by the keyboard, so no
    // frame is drawn.
    button->setFocus(Qt::ActiveWindowFocusReason);
    ASSERT_TRUE(button->hasFocus());
    EXPECT_FALSE(button->showsFocus());
    EXPECT_FALSE(framed());
}

TEST_F(ButtonTest, ToolbarButtonLooksRightOnScreen)
{
    QWidget bar;
    bar.resize(160, 41);
    // A stone-coloured background shows how the transparent parts of the buttons look on the
    // toolbar.
    bar.setStyleSheet(QStringLiteral("background: #8a7f70"));
    TFloat* a = new TFloat(&bar);
    TFloat* b = new TFloat(&bar);
    for (TFloat* f : {a, b}) {
        f->setCaptionFont(tesselino::kitFont(8));
        f->setBitmap(solidPicture(32, 16, qRgb(200, 40, 40)));
        f->setBitmapInactive(solidPicture(32, 16, qRgb(90, 90, 90)));
    }
    a->setCaption1(QStringLiteral("Neues Spiel"));
    b->setCaption1(QStringLiteral("Hilfe"));
    b->move(80, 0);
    // b is set to show its hover frame, so the screenshot shows both states side by side.
    b->setRand(true);
    saveScreenshot(bar, QStringLiteral("TFloat_toolbar"));
}

}  // namespace
