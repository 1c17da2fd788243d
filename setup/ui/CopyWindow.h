#pragma once
// "Dateien kopieren...": two progress bars and two lines while files are
// copied; "Abbruch" asks the cancel question after the current file.
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tesselino::setup {

class CopyWindow : public QWidget {
    Q_OBJECT
public:
    explicit CopyWindow(QWidget* parent = nullptr);

    void showFile(int percent, const QString& countText, const QString& destination);
    // True once after "Abbruch" was pressed.
    bool takeCancelRequest();

    QProgressBar* fileBar() const { return bar_; }
    QLabel* countLabel() const { return count_; }
    QLabel* destinationLabel() const { return destination_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QProgressBar* bar_ = nullptr;
    QProgressBar* secondBar_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* destination_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool cancelRequested_ = false;
};

}  // namespace tesselino::setup
