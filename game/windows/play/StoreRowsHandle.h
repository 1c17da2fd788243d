#pragma once
// The grip between the store and the field: dragging it up or down gives
// the store fewer or more rows. It only reports where the pointer is; the
// main window decides the rows.
#include <QWidget>

#include <functional>

namespace tesselino {

class StoreRowsHandle : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 6;

    explicit StoreRowsHandle(QWidget* parent = nullptr);

    // While the left button drags the grip: the pointer's y in the parent's coordinates.
    std::function<void(int parentY)> onDrag;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool dragging_ = false;
};

}  // namespace tesselino
