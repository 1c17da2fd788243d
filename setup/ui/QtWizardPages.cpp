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

QString qt(const std::string& text)
{
    return QString::fromStdString(text);
}

QString qt(const char* text)
{
    return QString::fromUtf8(text);
}

PageResult runPage(PageFrame& frame)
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
    PageFrame frame(qt(texts::PageCaption), false, true, true, qt(texts::NextButton), &background_);
    frame.setObjectName(QStringLiteral("choicePage"));
    frame.setText(qt(texts::ChoiceText));
    auto* list = new QComboBox(frame.content());
    list->setObjectName(QStringLiteral("packageList"));
    for (const std::string& line : lines)
        list->addItem(qt(line));
    list->setCurrentIndex(-1);
    list->setGeometry(50, frame.labelBottom() + 30, frame.content()->width() - 100, list->sizeHint().height());
    const PageResult result = runPage(frame);
    chosen = list->currentIndex();
    return result;
}

void QtWizardPages::showBanner(const Package& package)
{
    background_.drawBanner(qt(package.displayName()), qt(package.subtitle));
}

PageResult QtWizardPages::showWelcome(const Package& package)
{
    PageFrame frame(qt(texts::WelcomeCaption), false, true, true, QString(), &background_);
    frame.setObjectName(QStringLiteral("welcomePage"));
    frame.setText(qt(texts::welcomeText(package)));
    if (package.homepageFlag) {
        auto* link = new THyperLink(frame.content());
        link->setText(qt(texts::HomepageLink));
        link->setUrl(qt(package.homepage));
        link->setErrorReporter([this](QWidget*, const QString& caption, const QString& text) {
            dialogs_.message(caption.toStdString(), text.toStdString(), SetupIcon::Error);
        });
        link->setObjectName(QStringLiteral("homepageLink"));
        link->adjustSize();
        link->move(5 + 10, frame.labelBottom() + 10);
    }
    return runPage(frame);
}

PageResult QtWizardPages::showFolder(const Package& package, std::string& folder)
{
    PageFrame frame(qt(texts::PageCaption), true, true, true, QString(), &background_);
    frame.setObjectName(QStringLiteral("folderPage"));
    frame.setText(qt(texts::folderText(package)));
    auto* edit = new QLineEdit(qt(folder), frame.content());
    edit->setObjectName(QStringLiteral("folderEdit"));
    edit->setGeometry(30, frame.labelBottom() + 30, 200, edit->sizeHint().height());
    auto* browse = new QPushButton(qt(texts::BrowseButton), frame.content());
    browse->setObjectName(QStringLiteral("browseButton"));
    browse->setAutoDefault(false);
    browse->setGeometry(edit->geometry().right() + 1 + 5, edit->y(), 100, edit->height());
    QObject::connect(browse, &QPushButton::clicked, &frame, [this, edit, &frame] {
        BrowseDialog dialog(dialogs_, &frame);
        dialog.setObjectName(QStringLiteral("browseDialog"));
        if (dialog.exec() == QDialog::Accepted)
            edit->setText(dialog.folder());
    });
    const PageResult result = runPage(frame);
    folder = edit->text().toStdString();
    return result;
}

PageResult QtWizardPages::showGroup(const Package& package, const std::vector<std::string>& existingGroups,
                                    std::string& group)
{
    PageFrame frame(qt(texts::GroupCaption), true, true, true, QString(), &background_);
    frame.setObjectName(QStringLiteral("groupPage"));
    frame.setText(qt(texts::groupText(package)));
    auto* edit = new QLineEdit(qt(group), frame.content());
    edit->setObjectName(QStringLiteral("groupEdit"));
    edit->setGeometry(30, frame.labelBottom() + 10, 230, edit->sizeHint().height());
    auto* list = new QListWidget(frame.content());
    list->setObjectName(QStringLiteral("groupList"));
    list->setGeometry(30, edit->geometry().bottom() + 1 + 10, 230, 100);
    for (const std::string& name : existingGroups)
        list->addItem(qt(name));
    QObject::connect(list, &QListWidget::itemDoubleClicked, edit,
                     [edit](QListWidgetItem* item) { edit->setText(item->text()); });
    const PageResult result = runPage(frame);
    group = edit->text().toStdString();
    return result;
}

void QtWizardPages::showFinish(const Package& package, bool& run, bool& help)
{
    PageFrame frame(qt(texts::PageCaption), false, true, false, qt(texts::FinishButton), &background_);
    frame.setObjectName(QStringLiteral("finishPage"));
    frame.setText(qt(texts::finishText(package)));
    const int width = frame.content()->width() - 30;
    int top = frame.labelBottom() + 20;
    QCheckBox* runBox = nullptr;
    QCheckBox* helpBox = nullptr;
    if (package.runFlag) {
        runBox = new QCheckBox(qt(texts::RunCheckBox), frame.content());
        runBox->setObjectName(QStringLiteral("runBox"));
        runBox->setGeometry(15, top, width, runBox->sizeHint().height());
        top = runBox->geometry().bottom() + 1 + 5;
    }
    if (package.helpFlag) {
        helpBox = new QCheckBox(qt(texts::HelpCheckBox), frame.content());
        helpBox->setObjectName(QStringLiteral("helpBox"));
        helpBox->setGeometry(15, top, width, helpBox->sizeHint().height());
    }
    // The finish page's only way on is "Beenden".
    do {
        frame.exec();
    } while (frame.pageResult() != PageResult::Next);
    run = runBox && runBox->isChecked();
    help = helpBox && helpBox->isChecked();
}

}  // namespace tesselino::setup
