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

    THyperLink* link() const { return link_; }

    // The address the build was configured with.
    static QString homepage();

private:
    THyperLink* link_ = nullptr;
};

}  // namespace tesselino
