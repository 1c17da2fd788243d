#pragma once
// The common frame of the wizard's pages: a fixed 500 x 300 dialog with the
// page picture at the left, a word-wrapping text at the top of the content
// area and "Abbruch", "<<< Zurück", "Weiter >>>" along the bottom.
#include "setup/core/WizardPages.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace tesselino::setup {

class PageFrame : public QDialog {
    Q_OBJECT
public:
    PageFrame(const QString& caption, bool backEnabled, bool nextEnabled, bool cancelEnabled,
              const QString& nextCaption = QString(), QWidget* parent = nullptr);

    // The area beside the picture, for the page's own controls.
    QWidget* content() const { return content_; }
    void setText(const QString& text);
    // The text label's top plus its height.
    int labelBottom() const;

    PageResult pageResult() const { return result_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* backButton() const { return back_; }
    QPushButton* cancelButton() const { return cancel_; }

    static constexpr int kWidth = 500;
    static constexpr int kHeight = 300;

protected:
    // Escape acts as "<<< Zurück" when that is enabled, else does nothing.
    void reject() override;
    // Closing through the window system counts as "Abbruch".
    void closeEvent(QCloseEvent* event) override;

private:
    void finishWith(PageResult result);

    QWidget* content_ = nullptr;
    QLabel* label_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* cancel_ = nullptr;
    PageResult result_ = PageResult::Cancel;
    bool closing_ = false;
};

// The small sans-serif face of the installer's windows.
QFont PageFont();

// Places a window in the middle of the primary screen.
void CentreOnScreen(QWidget* window);

// The frame's 100 x 200 picture, drawn at run time.
QPixmap PagePicture();

}  // namespace tesselino::setup
