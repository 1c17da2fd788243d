#include "game/windows/play/UnitMotivFenster.h"

#include "game/engine/GameState.h"
#include "game/windows/kit/FitPicture.h"
#include "game/windows/kit/PaintBox.h"
#include "platform/RasterOps.h"
#include "widgets/PictureImage.h"

#include <QCloseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tesselino {

TformMotivFenster::TformMotivFenster(const GameState& state, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint), state_(state), view_(0, 0, 24)
{
    setObjectName(QStringLiteral("formMotivFenster"));
    setWindowTitle(QStringLiteral("Motiv-Fenster"));
    resize(296, 212);
    PaintBox1_ = new PaintBox(this);
    PaintBox1_->setObjectName(QStringLiteral("PaintBox1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PaintBox1_);
    setAttribute(Qt::WA_OpaquePaintEvent);
    PaintBox1_->onPaint = [this](QPainter& painter) {
        // The paint box never erases: between games it is cleared here, or
        // the screen would keep the last game's motif.
        if (state_.Running && !view_.empty()) {
            QImage view = pictureImage(view_);
            view.setDevicePixelRatio(viewRatio_);
            painter.drawImage(QPoint(0, 0), view);
        } else
            painter.fillRect(PaintBox1_->rect(), palette().color(QPalette::Window));
    };
}

void TformMotivFenster::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TformMotivFenster::FormResize()
{
    if (!state_.Running)
        return;
    const int W = width();
    const int H = height();
    // On a scaled display the motif is shrunk to the device pixels (the same
    // place in the window), not shrunk and then enlarged.
    viewRatio_ = std::max(1.0, devicePixelRatioF());
    const auto device = [this](int v) { return static_cast<int>(std::lround(v * viewRatio_)); };
    view_ = Picture(device(W), device(H), 24);
    view_.fill(0xFFFFFF);
    const Picture& motif = state_.MotifPicture;
    if (const auto target = FitPicture(W, H, motif.width(), motif.height()))
        stretchCopy(view_,
                    Rect{device(target->left), device(target->top), device(target->right), device(target->bottom)},
                    motif, Rect::fromSize(0, 0, motif.width(), motif.height()));
}

void TformMotivFenster::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit closed();
}

}  // namespace tesselino
