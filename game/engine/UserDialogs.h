#pragma once
// Everything a command asks the player or shows while it works goes through
// this interface: the window layer implements it with real dialogs, tests and
// command-line tools with scripted or silent answers. Texts are UTF-8; a line
// break inside a message is '\n'.
#include <optional>
#include <string>

#include "game/engine/CompletionReport.h"

namespace tesselino {

enum class MessageIcon { None, Information, Question, Warning, Error };

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };

enum class DialogAnswer { Ok, Cancel, Yes, No };

// What a file dialog shows. An empty field leaves the dialog's own choice.
struct FileDialogRequest {
    std::string title;
    std::string filter;            // "Puzzlespiel (*.ppl)|*.ppl"
    std::string defaultExtension;  // without the dot, added when the name has none
    std::string initialFolder;
    std::string fileName;
};

class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // A modal message box; returns the button the player pressed (closing the
    // box counts as the last of its buttons: Cancel, No or Ok).
    virtual DialogAnswer showMessage(const std::string& caption, const std::string& text, MessageIcon icon,
                                     MessageButtons buttons, DialogAnswer defaultButton) = 0;

    // Standard file dialogs; no value when cancelled. The save dialog asks
    // before an existing file is overwritten.
    virtual std::optional<std::string> chooseFileToOpen(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> chooseFileToSave(const FileDialogRequest& request) = 0;

    // The program's picture open dialog (".jpg" and ".bmp" with a preview).
    // currentMotif is the motif the caller shows, whose folder the dialog
    // offers among its places; empty for none (the running game's then).
    virtual std::optional<std::string> choosePicture(const std::string& title, const std::string& initialFolder,
                                                     const std::string& currentMotif) = 0;

    // Progress of a long operation, fraction 0..1. An empty text closes the
    // progress display.
    virtual void showProgress(const std::string& text, double fraction) = 0;

    // The end of a game: the congratulation with the time, the piece count
    // and the best time, and the buttons "Neues Spiel", "Bild exportieren"
    // and OK. Without a window of its own it is the plain congratulation.
    virtual CompletionChoice showCompletion(const std::string& caption, const std::string& text,
                                            const CompletionReport& /*report*/)
    {
        inform(caption, text);
        return CompletionChoice::Ok;
    }

    // Shorthands for the three kinds of message the program shows.
    void inform(const std::string& caption, const std::string& text)
    {
        showMessage(caption, text, MessageIcon::Information, MessageButtons::Ok, DialogAnswer::Ok);
    }
    void error(const std::string& caption, const std::string& text)
    {
        showMessage(caption, text, MessageIcon::Error, MessageButtons::Ok, DialogAnswer::Ok);
    }
    bool ask(const std::string& caption, const std::string& text, MessageIcon icon = MessageIcon::Question,
             DialogAnswer defaultButton = DialogAnswer::Yes)
    {
        return showMessage(caption, text, icon, MessageButtons::YesNo, defaultButton) == DialogAnswer::Yes;
    }
};

}  // namespace tesselino
