#pragma once
// The motif window: the whole motif of the running game, scaled to fit, in a
// small tool window above the program's other windows.
#include <QWidget>

#include "platform/Picture.h"

namespace tesselino {

class GameState;
class PaintBox;

class TformMotivFenster : public QWidget {
    Q_OBJECT
public:
    TformMotivFenster(const GameState& state, QWidget* owner);

signals:
    // The window was closed by any means; the menu's check mark follows.
    void closed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormResize();

    const GameState& state_;
    PaintBox* PaintBox1_ = nullptr;
    Picture view_;
    double viewRatio_ = 1;  // device pixels of view_ per window pixel
};

}  // namespace tesselino
