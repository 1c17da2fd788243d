/*
 * A top-level progress window with a file bar, a count line, a second bar and a destination line.
 * Its cancel button only raises a flag, which the caller polls through takeCancelRequest between
 * files, so a press takes effect when it is next asked, not in the middle of a file.
 */
#include "setup/ui/CopyWindow.h"

#include "setup/core/WizardTexts.h"
#include "setup/ui/PageFrame.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace tesselino::setup {

CopyWindow::CopyWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QString::fromUtf8(texts::kCopyCaption));
    setFixedSize(400, 200);
    setFont(PageFont());
    const int width = 400 - 10;

    bar_ = new QProgressBar(this);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setGeometry(5, 10, width, 18);
    count_ = new QLabel(this);
    count_->setGeometry(5, bar_->geometry().bottom() + 1 + 5, width, count_->sizeHint().height());
    secondBar_ = new QProgressBar(this);
    secondBar_->setRange(0, 100);
    secondBar_->setValue(0);
    secondBar_->setGeometry(5, count_->geometry().bottom() + 1 + 10, width, 18);
    destination_ = new QLabel(this);
    // Takes count_'s height, which came from its size hint, so both text lines are equally tall.
    destination_->setGeometry(5, secondBar_->geometry().bottom() + 1 + 5, width, count_->height());

    cancel_ = new QPushButton(QString::fromUtf8(texts::kCancelButton), this);
    // Centres the 75-pixel button, since (400 - 75) / 2 = 162, and puts it 5 pixels above the
    // bottom edge.
    cancel_->setGeometry((400 - 75) / 2, 200 - 25 - 5, 75, 25);
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelRequested_ = true; });
    CentreOnScreen(this);
}

void CopyWindow::showFile(int percent, const QString& countText, const QString& destination)
{
    bar_->setValue(percent);
    count_->setText(countText);
    destination_->setText(destination);
}

bool CopyWindow::takeCancelRequest()
{
    // Reading clears the flag, so one press answers true exactly once; several presses before the
    // next poll merge into one.
    const bool requested = cancelRequested_;
    cancelRequested_ = false;
    return requested;
}

}  // namespace tesselino::setup
