/*
 * Builds each wizard page as a modal frame over the background window and adds the page's own
 * widgets to the frame's content area, below its text label. RunPage blocks in exec() until the
 * page is left. The edited values are then read back into the caller's out-parameters. The widgets
 * are children of the content area, so the frame owns them, and they can still be read after
 * exec() until the frame leaves scope. Errors from the homepage link go to the shared
 * SetupDialogs.
 */
#include "setup/ui/QtWizardPages.h"

#include "setup/core/SetupDialogs.h"
#include "setup/core/WizardTexts.h"
#include "setup/ui/BrowseDialog.h"
#include "setup/ui/FailurePage.h"
#include "setup/ui/PageFrame.h"
#include "setup/ui/UnitMain.h"
#include "widgets/THyperLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace tesselino::setup {

namespace {

QString Qt(const std::string& text)
{
    return QString::fromStdString(text);
}

QString Qt(const char* text)
{
    return QString::fromUtf8(text);
}

// Blocks until the page closes, then returns how it was left.
PageResult RunPage(PageFrame& frame)
{
    frame.exec();
    return frame.pageResult();
}

}  // namespace

QtWizardPages::QtWizardPages(TformMain& background, SetupDialogs& dialogs) : background_(background), dialogs_(dialogs)
{
}

void QtWizardPages::showFailure()
{
    FailurePage page(&background_);
    page.setObjectName(QStringLiteral("failurePage"));
    page.exec();
}

PageResult QtWizardPages::showChoice(const std::vector<std::string>& lines, int& chosen)
{
    PageFrame frame(Qt(texts::kPageCaption), false, true, true, Qt(texts::kNextButton), &background_);
    frame.setObjectName(QStringLiteral("choicePage"));
    frame.setText(Qt(texts::kChoiceText));
    auto* list = new QComboBox(frame.content());
    list->setObjectName(QStringLiteral("packageList"));
    for (const std::string& line : lines)
        list->addItem(Qt(line));
    // Nothing is selected at first, so if the user picks no package, chosen comes back as -1.
    list->setCurrentIndex(-1);
    // Placed 30 pixels under the label with a 50-pixel margin on each side; a 400-wide content
    // area gives a 300-wide list.
    list->setGeometry(50, frame.labelBottom() + 30, frame.content()->width() - 100, list->sizeHint().height());
    const PageResult result = RunPage(frame);
    // Read after exec() returns; the combo box still exists because the frame is still in scope.
    chosen = list->currentIndex();
    return result;
}

void QtWizardPages::showBanner(const Package& package)
{
    // Draws onto the background window's bitmap, which that window then repaints.
    background_.drawBanner(Qt(package.displayName()), Qt(package.subtitle));
}

PageResult QtWizardPages::showWelcome(const Package& package)
{
    PageFrame frame(Qt(texts::kWelcomeCaption), false, true, true, QString(), &background_);
    frame.setObjectName(QStringLiteral("welcomePage"));
    frame.setText(Qt(texts::WelcomeText(package)));
    // The link is created only when the package's homepageFlag is set.
    if (package.homepageFlag) {
        auto* link = new THyperLink(frame.content());
        link->setText(Qt(texts::kHomepageLink));
        link->setUrl(Qt(package.homepage));
        // A link that cannot be opened is reported as an error box through the shared dialogs. The
        // captured this outlives the link, because the frame is local to this call.
        link->setErrorReporter([this](QWidget*, const QString& caption, const QString& text) {
            dialogs_.message(caption.toStdString(), text.toStdString(), SetupIcon::Error);
        });
        link->setObjectName(QStringLiteral("homepageLink"));
        link->adjustSize();
        link->move(5 + 10, frame.labelBottom() + 10);
    }
    return RunPage(frame);
}

PageResult QtWizardPages::showFolder(const Package& package, std::string& folder)
{
    PageFrame frame(Qt(texts::kPageCaption), true, true, true, QString(), &background_);
    frame.setObjectName(QStringLiteral("folderPage"));
    frame.setText(Qt(texts::FolderText(package)));
    // Starts with the caller's folder, which is also the result if the user leaves it unedited.
    auto* edit = new QLineEdit(Qt(folder), frame.content());
    edit->setObjectName(QStringLiteral("folderEdit"));
    edit->setGeometry(30, frame.labelBottom() + 30, 200, edit->sizeHint().height());
    auto* browse = new QPushButton(Qt(texts::kBrowseButton), frame.content());
    browse->setObjectName(QStringLiteral("browseButton"));
    // Not auto-default, so pressing Enter on the page does not trigger Browse.
    browse->setAutoDefault(false);
    // geometry().right() is one less than x + width, hence the + 1. An edit at x 30 with width 200
    // has right 229, so the button starts at 235.
    browse->setGeometry(edit->geometry().right() + 1 + 5, edit->y(), 100, edit->height());
    // The frame is the connection's context object, so the connection ends with the page. Only an
    // accepted browse dialog replaces the edit's text.
    QObject::connect(browse, &QPushButton::clicked, &frame, [this, edit, &frame] {
        BrowseDialog dialog(dialogs_, &frame);
        dialog.setObjectName(QStringLiteral("browseDialog"));
        if (dialog.exec() == QDialog::Accepted)
            edit->setText(dialog.folder());
    });
    const PageResult result = RunPage(frame);
    // Copied back whatever the result, even on cancel; the caller decides from the returned
    // result.
    folder = edit->text().toStdString();
    return result;
}

PageResult QtWizardPages::showGroup(const Package& package, const std::vector<std::string>& existingGroups,
                                    std::string& group)
{
    PageFrame frame(Qt(texts::kGroupCaption), true, true, true, QString(), &background_);
    frame.setObjectName(QStringLiteral("groupPage"));
    frame.setText(Qt(texts::GroupText(package)));
    auto* edit = new QLineEdit(Qt(group), frame.content());
    edit->setObjectName(QStringLiteral("groupEdit"));
    edit->setGeometry(30, frame.labelBottom() + 10, 230, edit->sizeHint().height());
    auto* list = new QListWidget(frame.content());
    list->setObjectName(QStringLiteral("groupList"));
    list->setGeometry(30, edit->geometry().bottom() + 1 + 10, 230, 100);
    for (const std::string& name : existingGroups)
        list->addItem(Qt(name));
    // Double-clicking an existing group copies its name into the edit; a new name can still be
    // typed.
    QObject::connect(list, &QListWidget::itemDoubleClicked, edit,
                     [edit](QListWidgetItem* item) { edit->setText(item->text()); });
    const PageResult result = RunPage(frame);
    group = edit->text().toStdString();
    return result;
}

void QtWizardPages::showFinish(const Package& package, bool& run, bool& help)
{
    PageFrame frame(Qt(texts::kPageCaption), false, true, false, Qt(texts::kFinishButton), &background_);
    frame.setObjectName(QStringLiteral("finishPage"));
    frame.setText(Qt(texts::FinishText(package)));
    // Boxes sit 15 pixels in from the left and leave 15 on the right.
    const int width = frame.content()->width() - 30;
    int top = frame.labelBottom() + 20;
    QCheckBox* runBox = nullptr;
    QCheckBox* helpBox = nullptr;
    if (package.runFlag) {
        runBox = new QCheckBox(Qt(texts::kRunCheckBox), frame.content());
        runBox->setObjectName(QStringLiteral("runBox"));
        runBox->setGeometry(15, top, width, runBox->sizeHint().height());
        // Moves top below the run box so the help box follows 5 pixels lower; without a run box,
        // the help box takes its place.
        top = runBox->geometry().bottom() + 1 + 5;
    }
    if (package.helpFlag) {
        helpBox = new QCheckBox(Qt(texts::kHelpCheckBox), frame.content());
        helpBox->setObjectName(QStringLiteral("helpBox"));
        helpBox->setGeometry(15, top, width, helpBox->sizeHint().height());
    }
    // The finish page's only way on is "Beenden".
    do {
        frame.exec();
    } while (frame.pageResult() != PageResult::Next);
    // A box that was never created reads as unchecked, so run and help are false for packages
    // without those flags.
    run = runBox && runBox->isChecked();
    help = helpBox && helpBox->isChecked();
}

}  // namespace tesselino::setup
