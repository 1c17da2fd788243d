#pragma once
// A panel whose own painting can be switched off, so that its owner paints
// the whole area (through onPaint or by its children).
#include "widgets/PanelBevel.h"

#include <QString>
#include <QWidget>

class QPainter;

namespace tesselino {

class TmvPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(bool Zeichnen READ zeichnen WRITE setZeichnen)
    Q_PROPERTY(int BevelWidth READ bevelWidth WRITE setBevelWidth)

public:
    explicit TmvPanel(QWidget* parent = nullptr);

    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);
    // On: an ordinary panel. Off: the panel paints nothing, not even its
    // background, and hands every paint to onPaint.
    bool zeichnen() const { return zeichnen_; }
    void setZeichnen(bool on);
    BevelCut bevelInner() const { return bevelInner_; }
    void setBevelInner(BevelCut cut);
    BevelCut bevelOuter() const { return bevelOuter_; }
    void setBevelOuter(BevelCut cut);
    int bevelWidth() const { return bevelWidth_; }
    void setBevelWidth(int width);

signals:
    // Asks the owner to paint the panel's area; only while Zeichnen is off.
    void onPaint(tesselino::TmvPanel* sender, QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyPaintMode();

    QString caption_;
    bool zeichnen_ = false;
    BevelCut bevelInner_ = BevelCut::bvNone;
    BevelCut bevelOuter_ = BevelCut::bvRaised;
    int bevelWidth_ = 1;
};

}  // namespace tesselino
