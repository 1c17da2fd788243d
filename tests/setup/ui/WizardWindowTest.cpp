// Walks the installer's windows on the offscreen platform.
#include "platform/Registry.h"
#include "setup/ui/BrowseDialog.h"
#include "setup/ui/CopyWindow.h"
#include "setup/ui/PageFrame.h"
#include "setup/ui/QtInstallProgress.h"
#include "setup/ui/QtSetupDialogs.h"
#include "setup/ui/UnitMain.h"
#include "tests/setup/ScriptedSetupDialogs.h"
#include "tests/setup/TestPackages.h"
#include "tests/widgets/WidgetTest.h"
#include "widgets/THyperLink.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

using namespace tesselino::setup;
using namespace tesselino::setup::testing;

namespace {

using tesselino::test::application;
using tesselino::test::saveScreenshot;

// Handles each modal window as it appears, in order, with the next action.
class ModalDriver {
public:
    using Action = std::function<void(QWidget*)>;

    // A timer keeps firing inside the nested event loops of modal dialogs, so polling every 20 ms
    // catches each window while it is open.
    explicit ModalDriver(std::deque<std::pair<QString, Action>> steps) : steps_(std::move(steps))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(20);
    }
    bool done() const { return steps_.empty(); }
    // Object names of every handled window, in order, for failure messages.
    QStringList seen;

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // Each window is acted on once. QPointer turns null when its window is deleted, so a
        // rebuilt page counts as a new step even at a reused address.
        for (const QPointer<QWidget>& handled : handled_) {
            if (handled == modal)
                return;
        }
        handled_.push_back(modal);
        seen << modal->objectName();
        // A modal window beyond the scripted steps is a test failure.
        if (steps_.empty()) {
            ADD_FAILURE() << "unexpected window " << modal->objectName().toStdString();
            return;
        }
        auto [name, action] = steps_.front();
        steps_.pop_front();
        // A name mismatch is reported, but the action still runs, so the walk continues.
        EXPECT_EQ(modal->objectName(), name);
        // Run outside this handler, so that an action may open nested dialogs.
        QTimer::singleShot(0, modal, [action, modal] { action(modal); });
    }

    std::deque<std::pair<QString, Action>> steps_;
    std::vector<QPointer<QWidget>> handled_;
    QTimer timer_;
};

// findChild searches all descendants. A missing child is recorded as a failure, and null is
// returned.
template <typename T>
T* child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Gives null if the window is not a PageFrame.
PageFrame* frame(QWidget* w)
{
    return qobject_cast<PageFrame*>(w);
}

// Sends only the key press, with no release.
void press(QWidget* w, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
}

// The page's body text is taken from the first word-wrapping label, or is empty if there is none.
QString textOf(QWidget* page)
{
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (label->wordWrap())
            return label->text();
    }
    return QString();
}

class WizardWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Makes sure the shared QApplication exists before any widget is built.
        application();
        std::filesystem::create_directories(root / "registry");
        setenv("MORVAN_REGISTRY_ROOT", (root / "registry").c_str(), 1);
        std::filesystem::create_directories(root / "setup");
        places.programFilesFolder = (root / "opt").string();
        places.startMenuFolder = (root / "apps").string();
        places.desktopFolder = (root / "desk").string();
        // A Spiele folder already in the start menu is what the group page offers as its single
        // list entry.
        std::filesystem::create_directories(places.startMenuFolder + "/Spiele");
        std::filesystem::create_directories(places.desktopFolder);
    }
    void TearDown() override { unsetenv("MORVAN_REGISTRY_ROOT"); }

    // Runs the installer's window until its sequence ends.
    bool runInstaller(ModalDriver& driver)
    {
        // Built on the stack, so the window and all its pages are destroyed when the run returns.
        TformMain window(root / "setup", dialogs, places);
        window.setObjectName(QStringLiteral("background"));
        QEventLoop loop;
        QObject::connect(&window, &TformMain::finished, &loop, &QEventLoop::quit);
        // Ends a hung walk after 60 seconds instead of blocking the suite.
        QTimer::singleShot(60000, &loop, [&loop] {
            ADD_FAILURE() << "the installer did not end";
            loop.quit();
        });
        window.show();
        loop.exec();
        EXPECT_TRUE(driver.done()) << driver.seen.join(QStringLiteral(", ")).toStdString();
        // The drawn background is kept for tests that inspect pixels after the walk.
        background = window.bitmap().toImage();
        return window.installed();
    }

    std::string target() const { return (root / "ziel").string(); }

    TempFolder root;
    SetupPlaces places;
    ScriptedSetupDialogs dialogs;
    QImage background;
};

}  // namespace

TEST_F(WizardWindowTest, OnePackageFromWelcomeToFinish)
{
    SamplePackage sample;
    // Turns on the help option, so the finish page shows a help checkbox.
    sample.description.helpFlag = true;
    sample.writeTo(root / "setup/Tesselino.mvs");
    const std::string typed = target();

    ModalDriver walk({
        {"welcomePage",
         [](QWidget* w) {
             EXPECT_EQ(w->windowTitle(), QStringLiteral("Willkommen zur Installation"));
             EXPECT_EQ(w->size(), QSize(500, 300));
             EXPECT_FALSE(frame(w)->backButton()->isEnabled());
             EXPECT_EQ(frame(w)->nextButton()->text(), QStringLiteral("Weiter >>>"));
             EXPECT_EQ(frame(w)->cancelButton()->text(), QStringLiteral("Abbruch"));
             EXPECT_TRUE(
                 textOf(w).startsWith(QStringLiteral("Willkommen.\n\nDieses Programm installiert Tesselino 1.02")));
             auto* link = child<tesselino::THyperLink>(w, "homepageLink");
             EXPECT_EQ(link->text(), QStringLiteral("Website nun besuchen"));
             EXPECT_EQ(link->url(), QStringLiteral("www.morvan-software.de"));
             EXPECT_EQ(link->x(), 15);
             EXPECT_GT(link->y(), 5);
             saveScreenshot(*w, QStringLiteral("setup_welcome_page"));
             frame(w)->nextButton()->click();
         }},
        {"folderPage",
         [this](QWidget* w) {
             auto* edit = child<QLineEdit>(w, "folderEdit");
             EXPECT_EQ(w->windowTitle(), QStringLiteral("Installations-Ordner wählen"));
             EXPECT_EQ(edit->text().toStdString(), places.programFilesFolder + "/Morvan-Software/Tesselino/");
             EXPECT_EQ(edit->width(), 200);
             // The text ends with the space the package needs.
             EXPECT_TRUE(textOf(w).endsWith(QStringLiteral("von 54 Bytes zur Verfügung stehen.")));
             saveScreenshot(*w, QStringLiteral("setup_folder_page"));
             // Deferred so this action returns first. The click then blocks in the browse dialog's
             // own loop, where the driver handles the browseDialog step. The checks below run once
             // that dialog closes.
             QTimer::singleShot(0, w, [this, w, edit] {
                 child<QPushButton>(w, "browseButton")->click();
                 // The folder accepted in the browse dialog replaces the edit text, without a
                 // trailing slash.
                 EXPECT_EQ(edit->text().toStdString(), root.path().string());
                 edit->setText(QString::fromStdString(target()));
                 frame(w)->nextButton()->click();
             });
         }},
        {"browseDialog",
         [this](QWidget* w) {
             auto* browse = qobject_cast<BrowseDialog*>(w);
             EXPECT_EQ(w->windowTitle(), QStringLiteral("Durchsuchen..."));
             EXPECT_TRUE(browse->edit()->text().isEmpty());
             EXPECT_GT(browse->volumes()->count(), 0);
             // OK without a folder is refused with a notice and the dialog stays.
             browse->accept();
             EXPECT_TRUE(w->isVisible());
             ASSERT_EQ(dialogs.shown.size(), 1u);
             EXPECT_EQ(dialogs.shown[0].text, "Geben Sie bitte einen Installationsordner an!");
             EXPECT_EQ(dialogs.shown[0].caption, "Hinweis");
             // The current folder is scrolled into view once its levels have loaded.
             auto* tree = browse->tree();
             // Tree levels load asynchronously, so events are pumped for up to 10 seconds until
             // the current item is visible.
             const QDeadlineTimer patience(10000);
             auto inView = [tree] {
                 return tree->currentIndex().isValid() &&
                        tree->viewport()->rect().contains(tree->visualRect(tree->currentIndex()));
             };
             while (!inView() && !patience.hasExpired())
                 QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
             EXPECT_TRUE(inView()) << tree->currentIndex().data().toString().toStdString();
             EXPECT_EQ(browse->edit()->text(), QString());
             saveScreenshot(*w, QStringLiteral("setup_browse_dialog"));
             // Selects the temporary root, so accepting returns it to the folder page.
             browse->showFolder(QString::fromStdString(root.path().string()));
             browse->accept();
         }},
        {"groupPage",
         [](QWidget* w) {
             EXPECT_EQ(w->windowTitle(), QStringLiteral("Programmgruppe wählen"));
             auto* edit = child<QLineEdit>(w, "groupEdit");
             auto* list = child<QListWidget>(w, "groupList");
             EXPECT_EQ(edit->text(), QStringLiteral("Morvan-Software"));
             ASSERT_EQ(list->count(), 1);
             // A double click copies the list entry into the group edit.
             emit list->itemDoubleClicked(list->item(0));
             EXPECT_EQ(edit->text(), QStringLiteral("Spiele"));
             saveScreenshot(*w, QStringLiteral("setup_group_page"));
             frame(w)->nextButton()->click();
         }},
        {"finishPage",
         [](QWidget* w) {
             // The finish page keeps the folder page's title.
             EXPECT_EQ(w->windowTitle(), QStringLiteral("Installations-Ordner wählen"));
             EXPECT_EQ(frame(w)->nextButton()->text(), QStringLiteral("Beenden"));
             EXPECT_FALSE(frame(w)->backButton()->isEnabled());
             EXPECT_FALSE(frame(w)->cancelButton()->isEnabled());
             EXPECT_EQ(textOf(w), QStringLiteral("Setup ist nun beendet.\nTesselino wurde erfolgreich auf Ihrem "
                                                 "Computer installiert."));
             auto* run = child<QCheckBox>(w, "runBox");
             auto* help = child<QCheckBox>(w, "helpBox");
             EXPECT_EQ(run->text(), QStringLiteral("Das Programm nun ausführen"));
             EXPECT_FALSE(run->isChecked());
             EXPECT_EQ(help->text(), QStringLiteral("Die Hilfedatei nun anzeigen"));
             EXPECT_GT(help->y(), run->y());
             // Escape acts as Back, and Back is disabled here, so the page stays.
             press(w, Qt::Key_Escape);  // does nothing here
             EXPECT_TRUE(w->isVisible());
             saveScreenshot(*w, QStringLiteral("setup_finish_page"));
             frame(w)->nextButton()->click();
         }},
    });
    EXPECT_TRUE(runInstaller(walk));
    EXPECT_TRUE(std::filesystem::exists(typed + "/tesselino"));
    EXPECT_TRUE(std::filesystem::exists(typed + "/mvuninstall.dat"));
    EXPECT_TRUE(std::filesystem::exists(places.startMenuFolder + "/Spiele/Tesselino/Tesselino.desktop"));
    EXPECT_TRUE(std::filesystem::exists(places.desktopFolder + "/Tesselino.desktop"));
    EXPECT_EQ(dialogs.shown.size(), 1u);  // the refused browse "OK"
}

TEST_F(WizardWindowTest, TwoPackagesAskForAChoiceAndCancelEnds)
{
    SamplePackage first;
    first.writeTo(root / "setup/a.mvs");
    SamplePackage second;
    second.description.programName = "Zweites";
    second.description.homepageFlag = false;
    second.writeTo(root / "setup/b.mvs");
    // The single scripted answer confirms the cancel question at the end.
    dialogs.answers = {true};

    ModalDriver driver({
        {"choicePage",
         [](QWidget* w) {
             auto* list = child<QComboBox>(w, "packageList");
             EXPECT_EQ(list->count(), 2);
             // Nothing is preselected, so Next without a choice must be refused.
             EXPECT_EQ(list->currentIndex(), -1);
             EXPECT_EQ(list->itemText(1), QStringLiteral("Zweites 1.02"));
             EXPECT_FALSE(frame(w)->backButton()->isEnabled());
             frame(w)->nextButton()->click();  // nothing chosen
         }},
        {"choicePage",
         [](QWidget* w) {
             child<QComboBox>(w, "packageList")->setCurrentIndex(1);
             frame(w)->nextButton()->click();
         }},
        {"welcomePage",
         [](QWidget* w) {
             EXPECT_TRUE(textOf(w).contains(QStringLiteral("installiert Zweites 1.02")));
             EXPECT_FALSE(textOf(w).contains(QStringLiteral("Homepage")));
             // With homepageFlag off, neither the link nor its text is created.
             EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("homepageLink")), nullptr);
             frame(w)->cancelButton()->click();
         }},
    });
    EXPECT_FALSE(runInstaller(driver));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text,
              "Sie müssen auswählen, welche Anwendung auf Ihrem Computer\ninstalliert werden soll!");
    EXPECT_EQ(dialogs.shown[1].text, "Wollen Sie die Installation von Zweites wirklich abbrechen?");
    // The banner was drawn: white text near the top left.
    bool white = false;
    // Scans row 20 from x 5 to 199 for a pure white pixel. The mask ignores alpha.
    for (int x = 5; x < 200 && !white; ++x)
        white = (background.pixel(x, 20) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_TRUE(white);
}

TEST_F(WizardWindowTest, ALongNameWithoutBlanksIsWrappedNotCutOff)
{
    SamplePackage sample;
    // Fifty characters with no blank give the label no place to break on its own.
    const std::string name(50, 'W');
    sample.description.programName = name;
    sample.description.programVersion = "1234567890";
    sample.writeTo(root / "setup/p.mvs");
    dialogs.answers = {true};
    ModalDriver driver({
        {"welcomePage",
         [&name](QWidget* w) {
             QLabel* label = nullptr;
             for (QLabel* candidate : w->findChildren<QLabel*>()) {
                 if (candidate->wordWrap())
                     label = candidate;
             }
             ASSERT_NE(label, nullptr);
             // Only invisible break chances were added.
             const QString shown = label->text().remove(QChar(0x200B));
             EXPECT_TRUE(shown.contains(QString::fromStdString("installiert " + name + " 1234567890 auf")));
             // Measured with word wrap at the label's width. If the text fits both ways, it was
             // broken into lines rather than cut off.
             const QRect needed =
                 label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, label->text());
             EXPECT_LE(needed.width(), label->width());
             EXPECT_LE(needed.height(), label->height());
             saveScreenshot(*w, QStringLiteral("setup_welcome_long_name"));
             frame(w)->cancelButton()->click();
         }},
    });
    EXPECT_FALSE(runInstaller(driver));
}

TEST_F(WizardWindowTest, BackEscapeAndCancelQuestion)
{
    SamplePackage().writeTo(root / "setup/p.mvs");
    // The first cancel question gets No and the second gets Yes.
    dialogs.answers = {false, true};
    ModalDriver driver({
        {"welcomePage",
         [](QWidget* w) {
             press(w, Qt::Key_Escape);  // back is disabled: nothing happens
             EXPECT_TRUE(w->isVisible());
             frame(w)->nextButton()->click();
         }},
        {"folderPage",
         [](QWidget* w) {
             child<QLineEdit>(w, "folderEdit")->setText(QStringLiteral("/typed"));
             // Escape acts as Back here because Back is enabled.
             press(w, Qt::Key_Escape);  // acts as back
         }},
        {"welcomePage", [](QWidget* w) { frame(w)->nextButton()->click(); }},
        {"folderPage",
         [this](QWidget* w) {
             // Built anew: the typed text is gone.
             EXPECT_EQ(child<QLineEdit>(w, "folderEdit")->text().toStdString(),
                       places.programFilesFolder + "/Morvan-Software/Tesselino/");
             frame(w)->nextButton()->click();
         }},
        {"groupPage", [](QWidget* w) { frame(w)->backButton()->click(); }},
        {"folderPage", [](QWidget* w) { frame(w)->cancelButton()->click(); }},  // No
        {"folderPage", [](QWidget* w) { frame(w)->cancelButton()->click(); }},  // Yes
    });
    EXPECT_FALSE(runInstaller(driver));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].caption, "Setup");
    EXPECT_EQ(dialogs.shown[0].text, "Wollen Sie die Installation von Tesselino wirklich abbrechen?");
    // Cancelling before the copy step leaves nothing in the program-files folder.
    EXPECT_FALSE(std::filesystem::exists(places.programFilesFolder + "/Morvan-Software"));
}

TEST_F(WizardWindowTest, NoPackageShowsTheFailurePage)
{
    ModalDriver driver({
        {"failurePage",
         [](QWidget* w) {
             EXPECT_EQ(w->windowTitle(), QStringLiteral("Installation fehlgeschlagen"));
             EXPECT_EQ(w->size(), QSize(300, 300));
             EXPECT_TRUE(textOf(w).startsWith(
                 QStringLiteral("In diesem Ordner konnte keine Installationsdatei (*.mvs) gefunden werden!")));
             // The failure page has a single push button, which ends the installer.
             w->findChild<QPushButton*>()->click();
         }},
    });
    EXPECT_FALSE(runInstaller(driver));
}

TEST_F(WizardWindowTest, BackgroundCoversTheScreenWithTheGradient)
{
    application();
    TformMain window(root / "setup", dialogs, places);
    window.show();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The window is one pixel shorter than the screen.
    EXPECT_EQ(window.size(), QSize(screen.width(), screen.height() - 1));
    const QImage image = window.bitmap().toImage();
    const int h = window.height();
    // After masking to RGB, the top is black and the bottom is blue 251. Just below the middle the
    // value is 128, so the gradient runs down the height.
    EXPECT_EQ(image.pixel(10, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(image.pixel(10, h - 1) & 0xFFFFFF, 251u);
    EXPECT_EQ(image.pixel(10, h / 2 + 2) & 0xFFFFFF, 128u);
    window.close();
}

TEST_F(WizardWindowTest, APackageThatBreaksTheNameRulesIsRefusedBeforeTheWelcomePage)
{
    SamplePackage sample;
    // A start menu name with a line break breaks the package's name rules.
    sample.description.entries[0].startMenuLinkName = "Tesselino\n/home/u/wichtig.txt";
    sample.writeTo(root / "setup/p.mvs");
    // Real message boxes, so the refusal appears as a QMessageBox named messageBox that the driver
    // can click.
    QtSetupDialogs boxes;
    ModalDriver driver({
        {"messageBox",
         [](QWidget* w) {
             auto* box = qobject_cast<QMessageBox*>(w);
             ASSERT_NE(box, nullptr);
             EXPECT_EQ(box->windowTitle(), QStringLiteral("Fehler"));
             EXPECT_EQ(box->text(), QStringLiteral("Die Installationsdatei ist fehlerhaft.\nDatei 1: Der "
                                                   "Startmenü-Name \"Tesselino\\x0A/home/u/wichtig.txt\" enthält "
                                                   "ein Steuerzeichen (etwa einen Zeilenumbruch).\nEs wurde nichts "
                                                   "installiert."));
             saveScreenshot(*w, QStringLiteral("setup_refused_package"));
             box->buttons().front()->click();
         }},
    });
    // The fixture's dialogs are scripted, so this window is built with the real boxes instead of
    // using runInstaller.
    TformMain window(root / "setup", boxes, places);
    QEventLoop loop;
    QObject::connect(&window, &TformMain::finished, &loop, &QEventLoop::quit);
    window.show();
    loop.exec();
    EXPECT_TRUE(driver.done()) << driver.seen.join(QStringLiteral(", ")).toStdString();
    EXPECT_FALSE(window.installed());
    // SetUp never creates this folder, so its absence shows that nothing was installed.
    EXPECT_FALSE(std::filesystem::exists(places.programFilesFolder));
}

TEST_F(WizardWindowTest, CopyWindowShowsTheFileBeingCopied)
{
    QtInstallProgress progress;
    progress.copyStarted(3);
    // The percentage is passed in directly, and the bar shows that value: 67.
    progress.copyingFile(2, 3, 67, "Kopiere Datei 2 von 3...", "/opt/Morvan-Software/Tesselino/Hilfe/hauptue.html");
    // The copy window exists only between copyStarted and copyFinished.
    CopyWindow* copy = progress.copyWindow();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->windowTitle(), QStringLiteral("Dateien kopieren..."));
    EXPECT_EQ(copy->fileBar()->value(), 67);
    EXPECT_EQ(copy->countLabel()->text(), QStringLiteral("Kopiere Datei 2 von 3..."));
    saveScreenshot(*copy, QStringLiteral("setup_copy_window"));
    progress.copyFinished();
}
