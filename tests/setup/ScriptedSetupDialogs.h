/*
 * Test doubles for the installer's user interface. ScriptedSetupDialogs logs each message and
 * question in shown and takes answers from the front of answers. RecordingProgress logs the copy
 * window's lines and the skipped shortcuts, and it can ask to cancel after a set number of copied
 * files.
 */
#pragma once
// Records every message and answers questions from a queue (No when empty).
#include "setup/core/InstallProgress.h"
#include "setup/core/SetupDialogs.h"

#include <deque>
#include <string>
#include <vector>

namespace tesselino::setup::testing {

struct ShownMessage {
    std::string caption;
    std::string text;
    SetupIcon icon;
};

class ScriptedSetupDialogs : public SetupDialogs {
public:
    void message(const std::string& caption, const std::string& text, SetupIcon icon) override
    {
        shown.push_back({caption, text, icon});
    }
    bool ask(const std::string& caption, const std::string& text) override
    {
        // Questions are logged with the Question icon, so a test sees them among the messages in
        // the order they came.
        shown.push_back({caption, text, SetupIcon::Question});
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<ShownMessage> shown;
    std::deque<bool> answers;
};

// Remembers the copy window's lines and presses "Abbruch" after a chosen file.
class RecordingProgress : public InstallProgress {
public:
    void copyingFile(int n, int count, int percent, const std::string& countText,
                     const std::string& destination) override
    {
        countTexts.push_back(countText);
        percents.push_back(percent);
        destinations.push_back(destination);
    }
    // Counts the copy and returns true just when the count reaches cancelAfter. The count starts
    // at 1, so the default of -1 never matches and nothing is cancelled.
    bool fileCopied() override { return ++copied == cancelAfter; }
    void shortcutSkipped(const std::string& path) override { skipped.push_back(path); }

    std::vector<std::string> countTexts;
    std::vector<int> percents;
    std::vector<std::string> destinations;
    std::vector<std::string> skipped;
    int copied = 0;
    int cancelAfter = -1;
};

}  // namespace tesselino::setup::testing
