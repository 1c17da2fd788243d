#pragma once
// The dialog seam with real windows: German message boxes, Qt's file dialogs,
// the program's picture dialog and the progress window.
#include "game/engine/UserDialogs.h"

#include <QString>

#include <functional>

class QWidget;

namespace tesselino {

class QtUserDialogs : public UserDialogs {
public:
    using PictureChooser = std::function<std::optional<std::string>(
        const std::string& title, const std::string& initialFolder, const std::string& currentMotif)>;
    using ProgressSink = std::function<void(const std::string& text, double fraction)>;
    using CompletionWindow = std::function<CompletionChoice(const std::string& caption, const std::string& text,
                                                            const CompletionReport& report)>;

    explicit QtUserDialogs(QWidget* parent = nullptr);

    // The parent of every box when no modal window is open; the main window
    // once it exists. Boxes asked for while a modal window is open belong to it.
    void setParent(QWidget* parent) { parent_ = parent; }
    void setPictureChooser(PictureChooser chooser) { chooser_ = std::move(chooser); }
    void setProgressSink(ProgressSink sink) { progress_ = std::move(sink); }
    // The end window; without one the end is the plain congratulation.
    void setCompletionWindow(CompletionWindow window) { completion_ = std::move(window); }

    DialogAnswer showMessage(const std::string& caption, const std::string& text, MessageIcon icon,
                             MessageButtons buttons, DialogAnswer defaultButton) override;
    std::optional<std::string> chooseFileToOpen(const FileDialogRequest& request) override;
    std::optional<std::string> chooseFileToSave(const FileDialogRequest& request) override;
    std::optional<std::string> choosePicture(const std::string& title, const std::string& initialFolder,
                                             const std::string& currentMotif) override;
    void showProgress(const std::string& text, double fraction) override;
    CompletionChoice showCompletion(const std::string& caption, const std::string& text,
                                    const CompletionReport& report) override;

    // "Bilder (*.jpg;*.bmp)|*.jpg;*.bmp|Alle (*.*)|*.*" as Qt name filters.
    static QStringList nameFilters(const std::string& filter);

private:
    QWidget* owner() const;
    std::optional<std::string> runFileDialog(const FileDialogRequest& request, bool save);

    QWidget* parent_ = nullptr;
    PictureChooser chooser_;
    ProgressSink progress_;
    CompletionWindow completion_;
};

// The German caption of a message box button.
QString ButtonText(DialogAnswer button);

// The extension a Qt name filter's first pattern gives ("png" for
// "PNG-Bild (*.png)"); empty for "*" or "*.*".
QString FilterSuffix(const QString& nameFilter);

}  // namespace tesselino
