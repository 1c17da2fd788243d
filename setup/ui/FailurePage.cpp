/*
 * A modal dialog of fixed size that shows the failure text and one close button, labelled with the
 * finish caption, which accepts the dialog.
 */
#include "setup/ui/FailurePage.h"

#include "setup/core/WizardTexts.h"
#include "setup/ui/PageFrame.h"

#include <QLabel>
#include <QPushButton>

namespace tesselino::setup {

FailurePage::FailurePage(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QString::fromUtf8(texts::kFailureCaption));
    setFixedSize(300, 300);
    setFont(PageFont());
    setModal(true);
    auto* label = new QLabel(QString::fromStdString(texts::FailureText()), this);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // heightForWidth makes the label exactly as tall as the text wrapped at 290 pixels.
    label->setGeometry(5, 5, width() - 10, label->heightForWidth(width() - 10));
    close_ = new QPushButton(QString::fromUtf8(texts::kFinishButton), this);
    close_->setGeometry(5, height() - 25 - 5, 75, 25);
    close_->setDefault(true);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    CentreOnScreen(this);
}

}  // namespace tesselino::setup
