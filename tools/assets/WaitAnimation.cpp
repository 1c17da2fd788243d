/*
 * Paints the progress animation as one strip of equal frames side by side. Each frame gets a ring
 * of twelve dots and a shadowed, gradient-filled puzzle piece around its centre. The painter is
 * scaled once, so every coordinate stays in unscaled units and scale 2 doubles all pixel sizes.
 * From one frame to the next, the ring and the piece turn by one twentieth of a turn and the hue
 * moves 18 degrees, so the last frame leads back into the first.
 */
#include "WaitAnimation.h"

#include "PieceShape.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

QImage drawWaitAnimation(int scale)
{
    constexpr int kFrames = 20, kWidth = 80, kHeight = 60;
    QImage strip(kFrames * kWidth * scale, kHeight * scale, QImage::Format_RGB32);
    strip.fill(QColor(240, 240, 240));
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    const QPainterPath piece = piecePath(24, {1, -1, 1, -1});
    for (int f = 0; f < kFrames; ++f) {
        const QPointF centre(f * kWidth + kWidth / 2.0, kHeight / 2.0);
        // A ring of dots, the brightest one leading.
        for (int d = 0; d < 12; ++d) {
            const double a = (d / 12.0 + f / double(kFrames)) * 2 * M_PI;
            // Dot 0 has age 0: value 250 and radius 1.2 + 12 × 0.18 = 3.36. Dot 11 has age 1, and
            // dot 1 has age 11: value 118 and radius 1.38. So the dots fade and shrink going
            // backwards from the leading dot.
            const int age = (12 - d) % 12;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromHsv((f * 18 + d * 30) % 360, 160, 250 - age * 12));
            const double r = 1.2 + (12 - age) * 0.18;
            p.drawEllipse(centre + QPointF(std::cos(a) * 27, std::sin(a) * 27), r, r);
        }
        // A turning puzzle piece whose colour drifts round the colour wheel.
        p.save();
        p.translate(centre);
        p.rotate(f * 360.0 / kFrames);
        p.translate(-12, -12);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 50));
        // The translucent shadow is drawn first and offset by 2, so the piece drawn over it covers
        // all but a rim on one side.
        p.drawPath(piece.translated(2, 2));
        const QColor colour = QColor::fromHsv((f * 18) % 360, 190, 230);
        QLinearGradient shade(0, 0, 24, 24);
        shade.setColorAt(0, colour.lighter(135));
        shade.setColorAt(1, colour.darker(130));
        p.setPen(QPen(colour.darker(170), 1.2));
        p.setBrush(shade);
        p.drawPath(piece);
        p.restore();
    }
    return strip;
}
