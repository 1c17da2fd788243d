#pragma once
// A narrow title strip that shows its caption rotated to read upwards, on a
// plain or gradient background. It sets its own width to the caption's cell
// height.
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace tesselino {

class TLabel90 : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QFont Font READ captionFont WRITE setCaptionFont)
    Q_PROPERTY(QColor FontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(QColor BgColor READ bgColor WRITE setBgColor)
    Q_PROPERTY(tstil Style READ stil WRITE setStil)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(bool Aniniation READ aniniation WRITE setAniniation)

public:
    enum tstil { Center, Bottom, sTop };
    Q_ENUM(tstil)

    explicit TLabel90(QWidget* parent = nullptr);

    // The face and size of the caption; its point size is the cell height of
    // the rotated text in pixels. Style bits are not used.
    const QFont& captionFont() const { return font_; }
    void setCaptionFont(const QFont& font);
    const QColor& fontColor() const { return fontColor_; }
    void setFontColor(const QColor& colour);
    const QColor& bgColor() const { return bgColor_; }
    void setBgColor(const QColor& colour);
    tstil stil() const { return stil_; }
    void setStil(tstil style);
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool aniniation() const { return aniniation_; }
    void setAniniation(bool on);

    // The font the caption is drawn in.
    QFont rotatedFont() const;
    // The strip as painted at the given size (the width comes from the font).
    QImage render(int height);
    // The gradient's band colour d of c, and its rows [top, bottom).
    static QColor bandColour(const QColor& start, int d, int c);
    static int bandEdge(int height, int d, int c);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fitWidth();
    void paintBackground(QImage& image) const;

    QFont font_;
    QColor fontColor_{192, 192, 192};
    QColor bgColor_{128, 128, 128};
    tstil stil_ = Bottom;
    QString caption_;
    bool aniniation_ = true;
    bool pressed_ = false;
};

}  // namespace tesselino
