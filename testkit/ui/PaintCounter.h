#pragma once
// Counts the paint events a widget receives (install it as an event filter).
#include <QEvent>
#include <QObject>

namespace tesselino::testing {

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

}  // namespace tesselino::testing
