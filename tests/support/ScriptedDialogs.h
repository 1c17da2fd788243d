#pragma once
// A UserDialogs for tests: answers questions from queues and records every
// message, dialog and progress report, so a test can check the exact texts.
// Messages with only an OK button need no scripted answer. A question or
// dialog without a scripted answer fails the test and gets the default
// answer (or a cancelled dialog).
#include "game/engine/UserDialogs.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tesselino::testing {

struct ShownMessage {
    std::string caption;
    std::string text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    DialogAnswer defaultButton = DialogAnswer::Ok;
};

struct ShownFileDialog {
    enum class Kind { Open, Save, Picture };
    Kind kind = Kind::Open;
    FileDialogRequest request;  // for the picture dialog: title and initial folder
    std::string currentMotif;   // the picture dialog's
};

struct ProgressReport {
    std::string text;
    double fraction = 0;
    friend bool operator==(const ProgressReport&, const ProgressReport&) = default;
};

class ScriptedDialogs : public UserDialogs {
public:
    std::deque<DialogAnswer> answers;                    // for messages with more than an OK button
    std::deque<std::optional<std::string>> fileAnswers;  // for file and picture dialogs; nullopt = cancel
    std::deque<CompletionChoice> completionAnswers;      // for the end window; none means OK

    std::vector<ShownMessage> messages;
    // Called with every message as it is shown, for what a test checks at that moment.
    std::function<void(const ShownMessage&)> onMessage;
    std::vector<ShownFileDialog> fileDialogs;
    std::vector<ProgressReport> progress;
    std::vector<CompletionReport> completions;  // the end window also counts as a message

    ScriptedDialogs& answer(DialogAnswer a)
    {
        answers.push_back(a);
        return *this;
    }
    ScriptedDialogs& chooseFile(std::optional<std::string> path)
    {
        fileAnswers.push_back(std::move(path));
        return *this;
    }

    DialogAnswer showMessage(const std::string& caption, const std::string& text, MessageIcon icon,
                             MessageButtons buttons, DialogAnswer defaultButton) override
    {
        messages.push_back({caption, text, icon, buttons, defaultButton});
        if (onMessage)
            onMessage(messages.back());
        if (buttons == MessageButtons::Ok)
            return DialogAnswer::Ok;
        if (answers.empty()) {
            ADD_FAILURE() << "unscripted question: " << caption << ": " << text;
            return defaultButton;
        }
        DialogAnswer a = answers.front();
        answers.pop_front();
        return a;
    }

    std::optional<std::string> chooseFileToOpen(const FileDialogRequest& request) override
    {
        return nextFile(ShownFileDialog::Kind::Open, request);
    }
    std::optional<std::string> chooseFileToSave(const FileDialogRequest& request) override
    {
        return nextFile(ShownFileDialog::Kind::Save, request);
    }
    std::optional<std::string> choosePicture(const std::string& title, const std::string& initialFolder,
                                             const std::string& currentMotif) override
    {
        FileDialogRequest r;
        r.title = title;
        r.initialFolder = initialFolder;
        std::optional<std::string> chosen = nextFile(ShownFileDialog::Kind::Picture, r);
        fileDialogs.back().currentMotif = currentMotif;
        return chosen;
    }

    void showProgress(const std::string& text, double fraction) override { progress.push_back({text, fraction}); }

    CompletionChoice showCompletion(const std::string& caption, const std::string& text,
                                    const CompletionReport& report) override
    {
        messages.push_back({caption, text, MessageIcon::Information, MessageButtons::Ok, DialogAnswer::Ok});
        completions.push_back(report);
        if (completionAnswers.empty())
            return CompletionChoice::Ok;
        const CompletionChoice choice = completionAnswers.front();
        completionAnswers.pop_front();
        return choice;
    }

    // Every message text shown so far, in order.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const ShownMessage& m : messages)
            out.push_back(m.text);
        return out;
    }

    // True when every scripted answer was used.
    bool allAnswersUsed() const { return answers.empty() && fileAnswers.empty() && completionAnswers.empty(); }

private:
    std::optional<std::string> nextFile(ShownFileDialog::Kind kind, const FileDialogRequest& request)
    {
        fileDialogs.push_back({kind, request, {}});
        if (fileAnswers.empty()) {
            ADD_FAILURE() << "unscripted file dialog: " << request.title;
            return std::nullopt;
        }
        std::optional<std::string> a = std::move(fileAnswers.front());
        fileAnswers.pop_front();
        return a;
    }
};

}  // namespace tesselino::testing
