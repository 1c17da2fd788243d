#pragma once
// What the copy and shortcut windows show while the installer works. Every
// method does nothing by default, which suits the unattended mode and tests.
#include <string>

namespace tesselino::setup {

class InstallProgress {
public:
    virtual ~InstallProgress() = default;

    virtual void copyStarted(int fileCount) {}
    // Before file n of count is copied: the two lines and the bar's percent.
    virtual void copyingFile(int n, int count, int percent, const std::string& countText,
                             const std::string& destination)
    {
    }
    // After each file: the window may pause and take events. True when the
    // user asked to cancel since the last call.
    virtual bool fileCopied() { return false; }
    virtual void copyFinished() {}

    virtual void shortcutsStarted() {}
    virtual void shortcutCreated(const std::string& path) {}
    // A desktop link is left out when the user has no desktop folder.
    virtual void shortcutSkipped(const std::string& path) {}
    virtual void shortcutsFinished() {}
};

}  // namespace tesselino::setup
