#pragma once
// A whole number in slanted seven-segment digits: lit segments in one of four
// colours, unlit ones as dark ghosts, on black. The control sizes itself from
// the number of digits and the scale factor.
#include <QImage>
#include <QString>
#include <QWidget>

class QPainter;
class QTimer;

namespace tesselino {

class TSiebenSeg : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Wert READ wert WRITE setWert)
    Q_PROPERTY(int Stellen READ stellen WRITE setStellen)
    Q_PROPERTY(float SkalFaktor READ skalFaktor WRITE setSkalFaktor)
    Q_PROPERTY(bool SkipNull READ skipNull WRITE setSkipNull)
    Q_PROPERTY(tfarbe ZifferFarbe READ zifferFarbe WRITE setZifferFarbe)
    Q_PROPERTY(tmodus Modus READ modus WRITE setModus)

public:
    enum tfarbe { zfRot, zfGruen, zfGelb, zfBlau };
    Q_ENUM(tfarbe)
    enum tmodus { mNormal, mDemo };
    Q_ENUM(tmodus)

    static constexpr int kMaxWert = 99999999;
    static constexpr int kDemoSteps = 39;

    explicit TSiebenSeg(QWidget* parent = nullptr);

    int wert() const { return wert_; }
    void setWert(int value);  // above kMaxWert becomes 0
    int stellen() const { return stellen_; }
    void setStellen(int digits);  // 1 to 10; other values are ignored
    float skalFaktor() const { return skalFaktor_; }
    void setSkalFaktor(float scale);
    bool skipNull() const { return skipNull_; }
    void setSkipNull(bool skip);
    tfarbe zifferFarbe() const { return zifferFarbe_; }
    void setZifferFarbe(tfarbe colour);
    tmodus modus() const { return modus_; }
    void setModus(tmodus mode);

    // The size the control gives itself.
    QSize displaySize() const;
    // The drawing, the same as painted.
    QImage render() const;
    // Demonstration state, for inspection.
    int demoStep() const { return demoStep_; }
    const QString& demoPattern() const { return pattern_; }
    // Advances the demonstration by one step (what the timer does).
    void demoTick();

    static QColor digitColour(tfarbe colour);
    // The pattern of a demonstration step 1..39: 7 characters per digit.
    static QString demoPatternOf(int step);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applySize();
    void drawSegments(QPainter& painter, int position, unsigned segments, const QColor& colour) const;

    int wert_ = 0;
    int stellen_ = 2;
    float skalFaktor_ = 0.5f;
    bool skipNull_ = true;
    tfarbe zifferFarbe_ = zfGruen;
    tmodus modus_ = mNormal;
    QTimer* timer_ = nullptr;
    int demoStep_ = 1;
    QString pattern_;
    bool pressed_ = false;
};

}  // namespace tesselino
