#pragma once
// A paint box: an area the owner paints from its own off-screen picture and
// whose mouse events it handles. It never erases its background, so the
// copy of the picture is the only drawing (no flicker, nothing twice).
#include <QWidget>

#include <functional>

namespace tesselino {

class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent = nullptr);

    std::function<void(QPainter&)> onPaint;
    std::function<void(int width, int height)> onResize;
    std::function<void(Qt::MouseButton, int x, int y)> onMouseDown;
    std::function<void(int x, int y)> onMouseMove;
    std::function<void(Qt::MouseButton, int x, int y)> onMouseUp;
    // A turn of the wheel or a touchpad; true when used.
    std::function<bool(const QWheelEvent&)> onWheel;
    // The pointer left the box.
    std::function<void()> onLeave;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

}  // namespace tesselino
