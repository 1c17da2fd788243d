/*
 * Tests THyperLink's look and how it routes a click. With an address set, the opener runs and
 * clicked is not emitted. Without an address, a connected clicked handler runs, and if none is
 * connected an error is reported. When the opener returns false, a different error is reported.
 * The fixture replaces the opener and the error reporter with lambdas that only record their
 * calls. As a result, no browser and no message box appear, except in the one test that lets the
 * real error box show and reads it.
 */
#include "widgets/THyperLink.h"

#include "WidgetTest.h"

#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>

using tesselino::THyperLink;
using namespace tesselino::test;

namespace {

class THyperLinkTest : public WidgetTest {
protected:
    // A link whose opener and error box are recorded instead of run.
    struct Recorded {
        QStringList opened;
        QStringList errors;  // "caption|text"
        // Return value of the recorded opener; setting it to false makes the link treat the open
        // as failed.
        bool openerSucceeds = true;
    };
    // Both lambdas capture r by reference, so r must outlive every click on the link.
    void record(THyperLink& link, Recorded& r)
    {
        link.setOpener([&r](const QString& address) {
            r.opened << address;
            return r.openerSucceeds;
        });
        link.setErrorReporter([&r](QWidget*, const QString& caption, const QString& text) {
            r.errors << caption + QLatin1Char('|') + text;
        });
    }
    // Sends a real press and release at local (2, 2), so the click goes through the widget's mouse
    // handling rather than through click().
    static void clickWithMouse(THyperLink& link)
    {
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(2, 2), link.mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(2, 2), link.mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&link, &down);
        QApplication::sendEvent(&link, &up);
    }
};

TEST_F(THyperLinkTest, LooksLikeALink)
{
    THyperLink link;
    EXPECT_TRUE(link.font().bold());
    EXPECT_TRUE(link.font().underline());
    EXPECT_FALSE(link.font().italic());
    EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_FALSE(link.autoFillBackground());
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(link.url().isEmpty());
}

TEST_F(THyperLinkTest, ClickWithAddressOpensItAndSkipsTheHandler)
{
    THyperLink link;
    // Sized so that the point (2, 2) used by clickWithMouse lies inside the link.
    link.resize(100, 20);
    Recorded r;
    record(link, r);
    int handled = 0;
    QObject::connect(&link, &THyperLink::clicked, [&] { ++handled; });
    link.setUrl(QStringLiteral("https://example.org/tesselino"));
    clickWithMouse(link);
    EXPECT_EQ(r.opened, QStringList{QStringLiteral("https://example.org/tesselino")});
    EXPECT_EQ(handled, 0);
    EXPECT_TRUE(r.errors.isEmpty());
}

TEST_F(THyperLinkTest, ClickWithoutAddressRaisesTheHandlerOrComplains)
{
    THyperLink link;
    Recorded r;
    record(link, r);
    // At this point there is no address and nothing is connected to clicked, so the only outcome
    // is the reported error.
    link.click();
    EXPECT_EQ(r.errors, QStringList{QStringLiteral("Fehler|Keine URL angegeben!")});
    int handled = 0;
    QObject::connect(&link, &THyperLink::clicked, [&] { ++handled; });
    // Once a handler is connected, the same empty-address click reaches it, and the error list
    // stays at one entry.
    link.click();
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(r.errors.size(), 1);
    EXPECT_TRUE(r.opened.isEmpty());
}

TEST_F(THyperLinkTest, AddressWithoutHandlerIsReported)
{
    THyperLink link;
    Recorded r;
    r.openerSucceeds = false;
    record(link, r);
    link.setUrl(QStringLiteral("foo:bar"));
    link.click();
    // This caption ends with '!', unlike the caption used for the empty-address case.
    EXPECT_EQ(r.errors, QStringList{QStringLiteral("Fehler!|Konnte keinen Internet-Browser finden!")});
}

TEST_F(THyperLinkTest, TheRealErrorBoxShowsTheMessage)
{
    THyperLink link;
    link.setOpener([](const QString&) { return false; });
    link.setUrl(QStringLiteral("foo:bar"));
    QString caption, text;
    // A zero-delay timer fires only when events are next processed, which happens inside the
    // message box's modal loop while click() waits. Accepting the box lets click() return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        box->accept();
    });
    link.click();
    EXPECT_EQ(caption, QStringLiteral("Fehler!"));
    EXPECT_EQ(text, QStringLiteral("Konnte keinen Internet-Browser finden!"));
}

TEST_F(THyperLinkTest, HoverAddsItalicAndLeavingRestoresTheStyle)
{
    THyperLink link;
    link.setText(QStringLiteral("www.example.org"));
    // Local, window and screen positions are all (1, 1), inside the widget.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&link, &enter);
    EXPECT_TRUE(link.font().italic());
    EXPECT_TRUE(link.font().bold());
    // Like every saveScreenshot call, this writes a file only when TESSELINO_SCREENSHOTS is set.
    saveScreenshot(link, QStringLiteral("THyperLink_hover"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&link, &leave);
    EXPECT_FALSE(link.font().italic());
    EXPECT_TRUE(link.font().bold());
    EXPECT_TRUE(link.font().underline());
    saveScreenshot(link, QStringLiteral("THyperLink"));
}

}  // namespace
