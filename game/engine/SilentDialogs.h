#pragma once
// The dialogs of code that runs without a window (puzzle-tool, fuzz targets,
// benchmarks): every question is answered No (Cancel where offered, Ok where
// it is the only button), every file dialog is cancelled and progress is not
// shown. Messages are counted and the last one kept, for checks.
#include "game/engine/UserDialogs.h"

namespace tesselino {

class SilentDialogs : public UserDialogs {
public:
    DialogAnswer showMessage(const std::string&, const std::string& text, MessageIcon, MessageButtons buttons,
                             DialogAnswer) override
    {
        ++messages;
        lastText = text;
        switch (buttons) {
        case MessageButtons::Ok: return DialogAnswer::Ok;
        case MessageButtons::OkCancel: return DialogAnswer::Cancel;
        default: return DialogAnswer::No;
        }
    }
    std::optional<std::string> chooseFileToOpen(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> chooseFileToSave(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> choosePicture(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    void showProgress(const std::string&, double) override {}

    int messages = 0;
    std::string lastText;
};

}  // namespace tesselino
