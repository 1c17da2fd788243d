#pragma once
// The tool has no windows: every question is answered No, every file dialog
// is cancelled, messages go to the error stream when wanted, and progress is
// not shown.
#include <iostream>

#include "game/engine/UserDialogs.h"

namespace tesselino::tool {

class ToolDialogs : public UserDialogs {
public:
    explicit ToolDialogs(bool showMessages = true) : showMessages_(showMessages) {}

    DialogAnswer showMessage(const std::string& caption, const std::string& text, MessageIcon,
                             MessageButtons buttons, DialogAnswer) override
    {
        if (showMessages_)
            std::cerr << "puzzle-tool: " << caption << ": " << text << "\n";
        switch (buttons) {
        case MessageButtons::Ok: return DialogAnswer::Ok;
        case MessageButtons::OkCancel: return DialogAnswer::Cancel;
        default: return DialogAnswer::No;
        }
    }
    std::optional<std::string> chooseFileToOpen(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> chooseFileToSave(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> choosePicture(const std::string&, const std::string&) override { return std::nullopt; }
    void showProgress(const std::string&, double) override {}

private:
    bool showMessages_;
};

}  // namespace tesselino::tool
