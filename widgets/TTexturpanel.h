#pragma once
// A panel covered with a repeated texture picture, with an optional frame and
// its caption centred on top.
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

namespace tesselino {

class TTexturpanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QImage Texturbild READ texturbild WRITE setTexturbild)
    Q_PROPERTY(bool Rand READ rand WRITE setRand)
    Q_PROPERTY(int Randdicke READ randdicke WRITE setRanddicke)
    Q_PROPERTY(QColor RandFarbe READ randFarbe WRITE setRandFarbe)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)

public:
    explicit TTexturpanel(QWidget* parent = nullptr);

    // The tile picture (shared, not copied). Pictures under 2 x 2 pixels
    // are not tiled.
    const QImage& texturbild() const { return texturbild_; }
    void setTexturbild(const QImage& picture);
    // The same tile drawn for displays of scale 2 (twice the size), or none.
    void setTexturbild2x(const QImage& picture);
    bool rand() const { return rand_; }
    void setRand(bool on);
    int randdicke() const { return randdicke_; }
    void setRanddicke(int width);  // 1 to 30; anything else becomes 1
    const QColor& randFarbe() const { return randFarbe_; }
    void setRandFarbe(const QColor& colour);
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);

    // The left (or top) edges of the tiles along a side of `extent` pixels
    // for a tile of `tile` pixels: neighbours overlap by one pixel.
    static QList<int> tileOrigins(int extent, int tile);
    // The panel as painted, onto as many device pixels as it covers at scale.
    QImage render(qreal scale = 1);

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage texturbild_;
    QImage texturbild2x_;  // device pixel ratio 2
    bool rand_ = false;
    int randdicke_ = 1;
    QColor randFarbe_{Qt::black};
    QString caption_;
    QImage bitmap_;
    bool pressed_ = false;
};

}  // namespace tesselino
