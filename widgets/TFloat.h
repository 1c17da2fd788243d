#pragma once
// A borderless toolbar button: a picture above one or two caption lines,
// white showing the toolbar through, and a rounded frame while the mouse is
// over it. It sizes itself to its content.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "widgets/TTexturpanel.h"

namespace tesselino {

class TFloat : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QImage Bitmap READ bitmap WRITE setBitmap)
    Q_PROPERTY(QImage BitmapInactive READ bitmapInactive WRITE setBitmapInactive)
    Q_PROPERTY(bool Rand READ rand WRITE setRand)
    Q_PROPERTY(QString Caption1 READ caption1 WRITE setCaption1)
    Q_PROPERTY(QString Caption2 READ caption2 WRITE setCaption2)
    Q_PROPERTY(QFont Font READ captionFont WRITE setCaptionFont)
    Q_PROPERTY(QColor FontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(bool Enabled READ isButtonEnabled WRITE setButtonEnabled)

public:
    explicit TFloat(QWidget* parent = nullptr);

    // Kept for the owner; painting does not use it.
    TTexturpanel* texturpanel() const { return texturpanel_; }
    void setTexturpanel(TTexturpanel* panel) { texturpanel_ = panel; }
    // Shown while the mouse is over the button, and always while
    // BitmapInactive is empty.
    const QImage& bitmap() const { return bitmap_; }
    void setBitmap(const QImage& picture);
    const QImage& bitmapInactive() const { return bitmapInactive_; }
    void setBitmapInactive(const QImage& picture);
    // The two pictures drawn for displays of scale 2 (twice as large), shown
    // instead where the button has more than one device pixel per pixel;
    // null ones leave the plain pictures there.
    void setBitmaps2x(const QImage& picture, const QImage& inactive);
    bool rand() const { return rand_; }
    void setRand(bool on);
    const QString& caption1() const { return caption1_; }
    void setCaption1(const QString& caption);
    const QString& caption2() const { return caption2_; }
    void setCaption2(const QString& caption);
    const QFont& captionFont() const { return font_; }
    void setCaptionFont(const QFont& font);
    const QColor& fontColor() const { return fontColor_; }
    void setFontColor(const QColor& colour);
    // The button's own flag: while off it shows no frame, ignores clicks and
    // is drawn blended with the highlight colour. The widget stays enabled.
    bool isButtonEnabled() const { return buttonEnabled_; }
    void setButtonEnabled(bool on);

    // The size the content asks for.
    QSize contentSize() const;
    // The button as painted: white is transparent. At a scale above 1 the
    // image has that device pixel ratio and as many more pixels.
    QImage render(qreal scale = 1) const;
    // The keyboard focus is on the button and shown: it came by Tab and no
    // click came since. Only then do Space and Enter press it.
    bool showsFocus() const { return hasFocus() && keyboardFocus_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitSize();
    int textHeight(const QString& text) const;

    QPointer<TTexturpanel> texturpanel_;
    QPointer<QWidget> window_;  // watched for a modal window opening over it
    bool keyboardFocus_ = false;
    QImage bitmap_;
    QImage bitmapInactive_;
    QImage bitmap2x_, bitmapInactive2x_;  // device pixel ratio 2
    bool rand_ = false;
    QString caption1_;
    QString caption2_;
    QFont font_;
    QColor fontColor_{Qt::black};
    bool buttonEnabled_ = true;
    bool pressed_ = false;
};

}  // namespace tesselino
