#pragma once
// The progress window: a text, a bar and a little animation, shown while a
// game is cut. The work runs in the window thread, so reports repaint the
// window directly instead of waiting for the event loop: the first as soon
// as the window is on screen, then at most one every kPaintInterval
// milliseconds (no screen shows more), and the last state before the window
// closes. The window keeps every report's text and fraction; its controls
// take them when it paints.
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;
class QProgressBar;

namespace tesselino {

class TformWarten : public QWidget {
    Q_OBJECT
public:
    using TickSource = std::function<std::uint32_t()>;

    static constexpr int kFrameCount = 20;
    static constexpr int kFrameWidth = 80;
    static constexpr int kFrameHeight = 60;
    static constexpr int kFrameInterval = 50;  // the animation advances after more than this
    static constexpr int kPaintInterval = 16;

    explicit TformWarten(TickSource ticks = {}, QWidget* parent = nullptr);

    // The 20 frames of 80 x 60 side by side; a smaller strip shows blank frames.
    void setAnimationStrip(const QImage& strip);
    // The strip read by source when the window first shows: nothing the
    // program's start does not need is read before its first paint.
    void setAnimationStripSource(std::function<QImage()> source);

    // Shows text and fraction (0..1); an empty text closes the window.
    void ShowProgress(const QString& text, double fraction);
    void NextFrame();

    int frame() const { return frame_; }
    // Whether the window shows a state it has not painted yet.
    bool paintPending() const { return paintPending_; }
    int progressPosition() const;
    QString progressText() const;

private:
    void advanceFrame();
    void showFrame();
    void applyValues();
    void paintAt(std::uint32_t now);

    TickSource ticks_;
    QImage strip_;
    std::function<QImage()> stripSource_;
    int frame_ = 1;
    std::uint32_t lastFrameTick_ = 0;
    std::uint32_t lastPaintTick_ = 0;
    QString text_;  // the last report's values, on the controls from the next paint
    int position_ = 0;
    bool paintPending_ = false;
    QLabel* Image2_ = nullptr;
    QLabel* Panel2_ = nullptr;
    QProgressBar* ProgressBar1_ = nullptr;
};

}  // namespace tesselino
