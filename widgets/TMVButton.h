#pragma once
// A push button with a flat coloured face, a black bevel frame, an optional
// red caption shadow and a dotted focus rectangle. It can be its window's
// default button (Enter) and cancel button (Escape), and answers its
// accelerator ("&" in the caption).
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

class QShortcut;

namespace tesselino {

class TMVButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Schatten READ schatten WRITE setSchatten)
    Q_PROPERTY(bool Cancel READ isCancel WRITE setCancel)
    Q_PROPERTY(bool Default READ isDefault WRITE setDefault)
    Q_PROPERTY(bool TabStop READ tabStop WRITE setTabStop)
    Q_PROPERTY(QFont Font READ captionFont WRITE setCaptionFont)
    Q_PROPERTY(QColor FontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)

public:
    static constexpr const char* kPlaceholder = "/*-/";

    explicit TMVButton(QWidget* parent = nullptr);
    ~TMVButton() override;

    bool schatten() const { return schatten_; }
    void setSchatten(bool on);
    bool isCancel() const { return cancel_; }
    void setCancel(bool on);
    bool isDefault() const { return default_; }
    void setDefault(bool on);
    bool tabStop() const { return focusPolicy() == Qt::StrongFocus; }
    void setTabStop(bool on);
    const QFont& captionFont() const { return font_; }
    void setCaptionFont(const QFont& font);
    const QColor& fontColor() const { return fontColor_; }
    void setFontColor(const QColor& colour);
    const QColor& color() const { return color_; }
    void setColor(const QColor& colour);  // the face while enabled
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);

    // Shown pressed in: held by the mouse inside the button, or by the space bar.
    bool isSunk() const { return (pressed_ && mouseInside_) || spaceDown_; }
    // The letter after "&" in the caption, or a null character.
    QChar accelerator() const;
    // Raises clicked() when the button is enabled.
    void click();
    // The button as painted.
    QImage render();

signals:
    void clicked();
    void mouseDown(Qt::MouseButton button, QPoint position);
    void mouseUp(Qt::MouseButton button, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pressDown(Qt::MouseButton button, QPoint position);
    void releaseUp(Qt::MouseButton button, QPoint position);
    void mouseLeft();
    bool canTakeFocus() const;
    bool handleWindowKey(QKeyEvent* event);
    void watchWindow();

    bool schatten_ = false;
    bool cancel_ = false;
    bool default_ = false;
    QFont font_;
    QColor fontColor_{Qt::black};
    QColor color_{255, 0, 0};
    QString caption_ = QString::fromLatin1(kPlaceholder);

    bool pressed_ = false;
    bool mouseInside_ = false;
    bool spaceDown_ = false;
    bool focused_ = false;
    QPointer<QWidget> watchedWindow_;
    QShortcut* mnemonic_ = nullptr;  // Alt with the accelerator
};

}  // namespace tesselino
