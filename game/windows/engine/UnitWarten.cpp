#include "game/windows/engine/UnitWarten.h"

#include "game/windows/kit/CentreOnScreen.h"
#include "game/windows/kit/PaintNow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>
#include <utility>

namespace tesselino {

namespace {

std::uint32_t SteadyTicks()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

TformWarten::TformWarten(TickSource ticks, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      ticks_(ticks ? std::move(ticks) : TickSource(SteadyTicks))
{
    setObjectName(QStringLiteral("formWarten"));
    setWindowTitle(QStringLiteral("Bitte warten..."));
    setFixedSize(551, 124);

    auto* Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Panel1);

    auto* column = new QVBoxLayout(Panel1);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    column->addLayout(row, 1);

    auto* Panel3 = new QFrame(Panel1);
    Panel3->setFixedWidth(95);
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Image2_ = new QLabel(Panel3);
    Image2_->setGeometry(8, 8, kFrameWidth, kFrameHeight);
    row->addWidget(Panel3);

    Panel2_ = new QLabel(Panel1);
    Panel2_->setAlignment(Qt::AlignCenter);
    row->addWidget(Panel2_, 1);

    ProgressBar1_ = new QProgressBar(Panel1);
    ProgressBar1_->setRange(0, 100);
    ProgressBar1_->setTextVisible(false);
    ProgressBar1_->setFixedHeight(16);
    column->addWidget(ProgressBar1_);

    position_ = ProgressBar1_->value();
    lastFrameTick_ = ticks_();
    showFrame();
}

void TformWarten::setAnimationStrip(const QImage& strip)
{
    strip_ = strip;
    stripSource_ = {};
    showFrame();
}

void TformWarten::setAnimationStripSource(std::function<QImage()> source)
{
    stripSource_ = std::move(source);
}

int TformWarten::progressPosition() const
{
    return position_;
}

QString TformWarten::progressText() const
{
    return text_;
}

void TformWarten::ShowProgress(const QString& text, double fraction)
{
    const int position = static_cast<int>(std::nearbyint(fraction * 100.0));
    const std::uint32_t now = ticks_();
    // Signed difference, so a clock that jumps back never stalls the frames.
    if (static_cast<std::int64_t>(now) - static_cast<std::int64_t>(lastFrameTick_) > kFrameInterval) {
        advanceFrame();  // on screen with the window's next paint
        lastFrameTick_ = now;
    }

    if (text.isEmpty()) {
        if (paintPending_ && isVisible())
            paintAt(now);  // the last state, e.g. all pieces done
        text_ = text;
        position_ = position;
        applyValues();
        close();
        return;
    }
    // The controls take the values when the window paints: setting them
    // for every report would cost more than the work between reports.
    text_ = text;
    position_ = position;
    paintPending_ = true;
    if (!isVisible()) {
        if (stripSource_)
            setAnimationStrip(std::exchange(stripSource_, {})());
        CentreOnScreen(this);
        show();
        paintAt(now);
        return;
    }
    // Frames closer together than a screen refresh would never be seen.
    const std::int64_t sincePaint = static_cast<std::int64_t>(now) - static_cast<std::int64_t>(lastPaintTick_);
    if (sincePaint >= kPaintInterval || sincePaint < 0)
        paintAt(now);
}

void TformWarten::applyValues()
{
    Panel2_->setText(text_);
    // A progress bar repaints itself at once when its value changes; here
    // the window decides when to paint.
    ProgressBar1_->setUpdatesEnabled(false);
    ProgressBar1_->setValue(position_);
    ProgressBar1_->setUpdatesEnabled(true);
}

void TformWarten::paintAt(std::uint32_t now)
{
    applyValues();
    // A window not on screen yet is tried again one interval later.
    paintPending_ = !PaintNow(this);
    lastPaintTick_ = now;
}

void TformWarten::NextFrame()
{
    advanceFrame();
    if (isVisible())
        Image2_->repaint();
}

void TformWarten::advanceFrame()
{
    frame_ = frame_ % kFrameCount + 1;
    showFrame();
}

void TformWarten::showFrame()
{
    // A strip drawn for scale 2 gives frames of twice the pixels, shown at the same size.
    const int ratio = strip_.isNull() ? 1 : static_cast<int>(strip_.devicePixelRatio());
    QImage image(kFrameWidth * ratio, kFrameHeight * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    if (!strip_.isNull()) {
        QPainter p(&image);
        p.drawImage(QPoint(0, 0), strip_,
                    QRect((frame_ - 1) * kFrameWidth * ratio, 0, kFrameWidth * ratio, kFrameHeight * ratio));
    }
    Image2_->setPixmap(QPixmap::fromImage(image));
}

}  // namespace tesselino
