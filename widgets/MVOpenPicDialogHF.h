#pragma once
// The window of the picture open dialog: places and volumes, folder and file
// lists and a field for a typed or pasted path on the left, a preview of the
// selected picture with its size on the right.
#include "platform/LoadedPicture.h"
#include "platform/Picture.h"
#include "platform/Problem.h"
#include "widgets/FolderBrowser.h"

#include <QDialog>
#include <QString>

#include <expected>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace tesselino {

class TLabel90;
class TMVButton;

class THilfsForm2 : public QDialog {
    Q_OBJECT

public:
    // Reads a picture file for the preview.
    using PictureLoader = std::function<Result<LoadedPicture>(const std::string& path)>;

    static constexpr int kPreviewSize = 201;

    explicit THilfsForm2(QWidget* parent = nullptr);

    void setLoader(PictureLoader loader) { loader_ = std::move(loader); }
    void setTitle(const QString& title);

    // Shows a folder in the folder list and its pictures in the file list.
    void setFolder(const QString& folder);
    // The places above the volumes: home, pictures, desktop, downloads and,
    // when given, the current motif's folder.
    void setPlaces(const QString& motifFolder);
    QString folder() const { return browser_->folder(); }
    // Selects a file of the file list by name (which previews it); false
    // when the list has no such file.
    bool selectFile(const QString& name);

    bool confirmed() const { return confirmed_; }
    const QString& chosen() const { return chosen_; }

    // The preview of a picture: white, with the picture scaled to fit within
    // a 5-pixel margin, centred, rows and columns dropped or repeated.
    static Picture previewOf(const Picture& picture);
    // Where previewOf puts a picture of this size.
    static QRect previewRect(int width, int height);

    void FileListBox1Click();     // selecting a picture: its preview
    void FileListBox1DblClick();  // double click: preview and "OK"
    void MVButton1Click();        // "OK"
    void MVButton2Click();        // "Abbruch"
    // Enter in the name field: a folder is opened, a picture previewed and
    // taken. A relative name is one in the current folder; "~" is home, and
    // a pasted file:// address counts as its path.
    void Edit1Enter();

    TLabel90* Label901 = nullptr;
    QComboBox* DriveComboBox1 = nullptr;
    QListWidget* DirectoryListBox1 = nullptr;
    QListWidget* FileListBox1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;  // "Name oder Pfad:"
    QLineEdit* Edit1 = nullptr;
    TMVButton* MVButton1 = nullptr;
    TMVButton* MVButton2 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void fillFiles();
    QString selectedPath() const;
    QString typedPath() const;
    bool showPreview(const QString& path);

    PictureLoader loader_;
    FolderBrowser* browser_ = nullptr;
    bool confirmed_ = false;
    QString chosen_;
    bool closing_ = false;
};

}  // namespace tesselino
