#pragma once
// "Durchsuchen...": picks an install folder from the folder tree. The drive
// box of the original lists the machine's mounted volumes here.
#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QTreeView;

namespace tesselino::setup {

class SetupDialogs;

class BrowseDialog : public QDialog {
    Q_OBJECT
public:
    BrowseDialog(SetupDialogs& dialogs, QWidget* parent = nullptr);

    // The chosen folder after "OK".
    QString folder() const;
    QLineEdit* edit() const { return edit_; }
    QTreeView* tree() const { return tree_; }
    QComboBox* volumes() const { return volumes_; }
    // Shows this folder in the tree and takes it into the edit.
    void showFolder(const QString& path);
    // Refuses an empty folder with a notice and stays open.
    void accept() override;

private:
    SetupDialogs& dialogs_;
    QLineEdit* edit_ = nullptr;
    QTreeView* tree_ = nullptr;
    QComboBox* volumes_ = nullptr;
    QFileSystemModel* model_ = nullptr;
    bool keepInView_ = false;  // the current folder, while the tree loads
};

}  // namespace tesselino::setup
