#pragma once
// The load dialog: a folder, its saved games, and for the selected one its
// preview, player, piece count, play time, embedded motif and comment.
#include <QDialog>
#include <QString>

#include <string>
#include <vector>

#include "game/persistence/SavedGameHeader.h"
#include "widgets/FolderBrowser.h"

class QComboBox;
class QLabel;
class QListWidget;
class QTreeWidget;

namespace tesselino {

class TLabel90;
class TMVButton;

class TformSpielLaden : public QDialog {
    Q_OBJECT
public:
    explicit TformSpielLaden(QWidget* parent = nullptr);

    // Clears the details, opens on "spielladenpath" (or the program folder)
    // and lists that folder anew; true when the player confirmed a file.
    bool Execute();
    const std::string& SelectedGamePath() const { return selectedGamePath_; }

    // The folder whose saved games are listed; listing follows every change.
    void setFolder(const QString& folder);
    QString folder() const { return browser_->folder(); }
    const std::vector<std::string>& listedPaths() const { return paths_; }

    // Selects the row of a file name (or none with an empty name), as a click does.
    bool selectFile(const QString& name);

    void DirectoryListBox1Change();  // the folder list
    void ListView1Click();           // selecting a saved game
    void ListView1DblClick();        // double click: select and "OK"
    void MVButton1Click();           // "OK"
    void MVButton2Click();           // "Abbruch"
    void MVButton3Click();           // "Hilfe"

    QComboBox* DriveComboBox1 = nullptr;
    QListWidget* DirectoryListBox1 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QLabel* Label4 = nullptr;   // player name
    QLabel* Label5 = nullptr;   // piece count
    QLabel* Label6 = nullptr;   // play time
    QLabel* Label8 = nullptr;   // "Ja" / "Nein"
    QLabel* Label9 = nullptr;   // "Kommentar:"
    QLabel* Label10 = nullptr;  // the comment
    QLabel* Image1 = nullptr;
    TMVButton* MVButton1 = nullptr;
    TMVButton* MVButton2 = nullptr;
    TMVButton* MVButton3 = nullptr;

private:
    void clearDetails();
    void showFitted(QLabel* label, const QString& text);

    TLabel90* Label901_ = nullptr;
    FolderBrowser* browser_ = nullptr;
    std::vector<std::string> paths_;
    std::string selectedGamePath_;
    SavedGameHeader header_ = SavedGameHeader::blank();
    bool accepted_ = false;
};

}  // namespace tesselino
