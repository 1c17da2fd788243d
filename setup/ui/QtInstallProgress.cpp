/*
 * Connects the installer's progress calls to Qt windows. The copy window lives from copyStarted to
 * copyFinished and the shortcut window from shortcutsStarted to shortcutsFinished, each owned by a
 * unique_ptr and destroyed on reset. The pauses run a local event loop, so the windows repaint and
 * the cancel button reacts while the caller works synchronously.
 */
#include "setup/ui/QtInstallProgress.h"

#include "setup/ui/CopyWindow.h"
#include "setup/ui/ShortcutWindow.h"

#include <QEventLoop>
#include <QTimer>

namespace tesselino::setup {

void KeepAlive(int milliseconds)
{
    // A zero or negative time returns at once, for example when the shortcuts alone took longer
    // than the minimum.
    if (milliseconds <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

QtInstallProgress::QtInstallProgress() = default;
QtInstallProgress::~QtInstallProgress() = default;

void QtInstallProgress::copyStarted(int)
{
    copyWindow_ = std::make_unique<CopyWindow>();
    copyWindow_->show();
}

void QtInstallProgress::copyingFile(int, int, int percent, const std::string& countText, const std::string& destination)
{
    if (copyWindow_)
        copyWindow_->showFile(percent, QString::fromStdString(countText), QString::fromStdString(destination));
}

bool QtInstallProgress::fileCopied()
{
    KeepAlive(kFilePauseMs);
    // The pause comes first so that a press of the cancel button during it is seen by this poll.
    return copyWindow_ && copyWindow_->takeCancelRequest();
}

void QtInstallProgress::copyFinished()
{
    copyWindow_.reset();
}

void QtInstallProgress::shortcutsStarted()
{
    shortcutWindow_ = std::make_unique<ShortcutWindow>();
    shortcutWindow_->show();
    shortcutTime_.start();
}

void QtInstallProgress::shortcutsFinished()
{
    // Tops the shortcut window up to its minimum time: after 300 ms of work it waits another 1001
    // - 300 = 701 ms.
    KeepAlive(kShortcutPauseMs - static_cast<int>(shortcutTime_.elapsed()));
    shortcutWindow_.reset();
}

}  // namespace tesselino::setup
