#pragma once
// A window whose content this version does not have yet. It is created in
// its place in the start order like the finished windows, and the commands
// that would show it say that it is not available instead.
#include <QDialog>

namespace tesselino {

class PendingWindow : public QDialog {
    Q_OBJECT
public:
    PendingWindow(const QString& objectName, const QString& caption, QWidget* parent = nullptr);
};

}  // namespace tesselino
