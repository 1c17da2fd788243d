/*
 * Builds a fixed 200 x 75 raised, borderless window holding one centred caption, and centres it on
 * the screen.
 */
#include "setup/ui/ShortcutWindow.h"

#include "setup/core/WizardTexts.h"
#include "setup/ui/PageFrame.h"

#include <QLabel>

namespace tesselino::setup {

ShortcutWindow::ShortcutWindow(QWidget* parent) : QFrame(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setFixedSize(200, 75);
    setFont(PageFont());
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    auto* caption = new QLabel(QString::fromUtf8(texts::kShortcutCaption), this);
    caption->setAlignment(Qt::AlignCenter);
    // Fills the frame inside its 1-pixel border: 200 - 2 = 198 wide, 75 - 2 = 73 high.
    caption->setGeometry(1, 1, 198, 73);
    CentreOnScreen(this);
}

}  // namespace tesselino::setup
