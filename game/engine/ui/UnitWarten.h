#pragma once
// The progress window: a text, a bar and a little animation, shown while a
// game is cut. The work runs in the window thread, so every report repaints
// the window directly instead of waiting for the event loop.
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

    static constexpr int FrameCount = 20;
    static constexpr int FrameWidth = 80;
    static constexpr int FrameHeight = 60;

    explicit TformWarten(TickSource ticks = {}, QWidget* parent = nullptr);

    // The 20 frames of 80 x 60 side by side; a smaller strip shows blank frames.
    void setAnimationStrip(const QImage& strip);

    // Shows text and fraction (0..1); an empty text closes the window.
    void ShowProgress(const QString& text, double fraction);
    void NextFrame();

    int frame() const { return frame_; }
    int progressPosition() const;
    QString progressText() const;

private:
    void showFrame();

    TickSource ticks_;
    QImage strip_;
    int frame_ = 1;
    std::uint32_t lastFrameTick_ = 0;
    QLabel* Image2_ = nullptr;
    QLabel* Panel2_ = nullptr;
    QProgressBar* ProgressBar1_ = nullptr;
};

}  // namespace tesselino
