#pragma once
// Shows the copy window and the shortcut window while the installer works,
// and keeps the windows alive during the pauses after each step.
#include "setup/core/InstallProgress.h"

#include <QElapsedTimer>
#include <memory>

namespace tesselino::setup {

class CopyWindow;
class ShortcutWindow;

class QtInstallProgress : public InstallProgress {
public:
    QtInstallProgress();
    ~QtInstallProgress() override;

    void copyStarted(int fileCount) override;
    void copyingFile(int n, int count, int percent, const std::string& countText,
                     const std::string& destination) override;
    bool fileCopied() override;
    void copyFinished() override;
    void shortcutsStarted() override;
    void shortcutsFinished() override;

    // While copying, for tests and screenshots.
    CopyWindow* copyWindow() const { return copyWindow_.get(); }

    // Pauses: just over 100 ms after each file, at least 1000 ms of the
    // shortcut window.
    static constexpr int kFilePauseMs = 101;
    static constexpr int kShortcutPauseMs = 1001;

private:
    std::unique_ptr<CopyWindow> copyWindow_;
    std::unique_ptr<ShortcutWindow> shortcutWindow_;
    QElapsedTimer shortcutTime_;
};

// Processes window events for the given time.
void KeepAlive(int milliseconds);

}  // namespace tesselino::setup
