#pragma once
// Shown instead of the wizard when no package lies beside the installer.
#include <QDialog>

class QPushButton;

namespace tesselino::setup {

class FailurePage : public QDialog {
    Q_OBJECT
public:
    explicit FailurePage(QWidget* parent = nullptr);
    QPushButton* closeButton() const { return close_; }

private:
    QPushButton* close_ = nullptr;
};

}  // namespace tesselino::setup
