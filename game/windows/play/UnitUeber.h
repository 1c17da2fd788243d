#pragma once
// The about box: name and version, two pictures, and a link to the maker's
// page, whose address is a setting of the build.
#include <QDialog>

namespace tesselino {

class THyperLink;
class UserDialogs;

class TformUeber : public QDialog {
    Q_OBJECT
public:
    TformUeber(UserDialogs& dialogs, QWidget* owner = nullptr);

    // Shows the box modally, centred on the screen.
    void Execute();

    // The link, with the box's contents built if they were not yet.
    THyperLink* link();

    // The address the build was configured with.
    static QString homepage();

    void setVisible(bool visible) override;

private:
    // The contents come when the box is first shown: the program's start
    // does not wait for the pictures of a box it may never show.
    void buildContents();

    UserDialogs& dialogs_;
    THyperLink* link_ = nullptr;
};

}  // namespace tesselino
