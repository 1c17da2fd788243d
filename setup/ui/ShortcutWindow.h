#pragma once
// The small borderless notice shown while the shortcuts are made.
#include <QFrame>

namespace tesselino::setup {

class ShortcutWindow : public QFrame {
    Q_OBJECT
public:
    explicit ShortcutWindow(QWidget* parent = nullptr);
};

}  // namespace tesselino::setup
