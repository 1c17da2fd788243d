/*
 * Draws two textures that tile without a seam. Felt is shaded from two noise fields whose period
 * equals the image size, then gets short curved fibres. Stone is shaded from body and vein noise
 * in a fixed 99-unit space, so every scale shows the same stone, then gets speckles. Each stroke
 * goes through wrapped, so a shape crossing one edge comes back in at the opposite edge. For
 * stone, the last rows and columns are then copied from the first ones.
 */
#include "Textures.h"

#include "Noise.h"
#include "Random.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

int clampByte(double v)
{
    // Rounds, then clamps to 0..255, so a shade product past either end of the byte range is held
    // at the nearest end.
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

// Draws at every offset that keeps a shape continuous across the edges of a
// period x period tile.
template <typename Draw>
void wrapped(QPainter& p, double period, Draw draw)
{
    // Each of the nine shifts moves the shape by one period at most. A shape hanging past the
    // right edge therefore also shows up shifted left, coming in at x = 0.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            // Each translation is undone before the next one, so the shifts never add up. Any pen
            // or brush set inside draw is also reset.
            p.save();
            p.translate(dx * period, dy * period);
            draw();
            p.restore();
        }
}

}  // namespace

QImage drawFeltTexture(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    // The period is the image size, so column size-1 runs straight on into column 0. The five
    // octaves span 4 to 64 cells across.
    const PeriodicFractalNoise cloud(4, 5, size, 101);
    // Two octaves of 32 and 64 cells give a fine grain. A different seed keeps the grain apart
    // from the cloud.
    const PeriodicFractalNoise grain(32, 2, size, 202);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The cloud adds 0 to 0.30 and the grain adds ±0.06, so the shade lies between 0.74
            // and 1.16.
            const double shade = 0.80 + 0.30 * cloud.at(x, y) + 0.12 * (grain.at(x, y) - 0.5);
            image.setPixel(x, y, qRgb(clampByte(28 * shade), clampByte(104 * shade), clampByte(58 * shade)));
        }
    // Loose fibres, light and dark.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A fixed seed gives the same fibres on every run.
    Random random(303);
    for (int i = 0; i < 1400; ++i) {
        const QPointF from(random.range(0, size), random.range(0, size));
        const double angle = random.range(0, 2 * M_PI);
        const double length = random.range(3, 9);
        const QPointF to = from + QPointF(std::cos(angle), std::sin(angle)) * length;
        const QPointF bend = (from + to) / 2 + QPointF(random.range(-2, 2), random.range(-2, 2));
        // About one fibre in three is light.
        const bool light = random.below(3) == 0;
        const QColor colour = light ? QColor(120, 190, 130, 70) : QColor(10, 50, 24, 80);
        wrapped(p, size, [&] {
            QPainterPath fibre;
            fibre.moveTo(from);
            fibre.quadTo(bend, to);
            p.setPen(QPen(colour, 0.8));
            p.drawPath(fibre);
        });
    }
    return image;
}

QImage drawStoneTexture(int scale)
{
    constexpr int kSize = 100;
    // The stone repeats every 99 units, so with a 100-pixel image at scale 1, column 99 repeats
    // column 0.
    constexpr double kPeriod = kSize - 1;
    const int size = kSize * scale;
    QImage image(size, size, QImage::Format_RGB32);
    const PeriodicFractalNoise body(3, 5, kPeriod, 404);
    const PeriodicFractalNoise veins(6, 3, kPeriod, 505);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The same stone at every scale, sampled more finely.
            const double b = body.at(double(x) / scale, double(y) / scale);
            const double v = std::abs(veins.at(double(x) / scale, double(y) / scale) - 0.5);
            double shade = 0.78 + 0.38 * b;
            // Veins follow the places where the vein noise crosses its middle value. There the
            // shade is multiplied by 0.82 to 0.94.
            if (v < 0.03)
                shade *= 0.82 + v * 4;  // thin darker veins
            image.setPixel(x, y, qRgb(clampByte(132 * shade), clampByte(126 * shade), clampByte(116 * shade)));
        }
    // Mineral speckles.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Speckles are placed in 99-unit coordinates, so their places and sizes stay the same at every
    // scale.
    p.scale(scale, scale);
    Random random(606);
    for (int i = 0; i < 260; ++i) {
        const QPointF at(random.range(0, kPeriod), random.range(0, kPeriod));
        const double r = random.range(0.4, 1.3);
        const int kind = random.below(4);
        const QColor colour = kind == 0   ? QColor(230, 226, 214, 170)
                              : kind == 1 ? QColor(60, 56, 52, 150)
                              : kind == 2 ? QColor(170, 150, 120, 140)
                                          : QColor(95, 100, 110, 150);
        wrapped(p, kPeriod, [&] {
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawEllipse(at, r, r);
        });
    }
    // Painting has to end before the pixels are written directly below.
    p.end();
    // The last columns and rows (one pixel at scale 1) are covered by the
    // next tile's first ones: make them equal.
    const int period = size - scale;
    for (int y = 0; y < size; ++y)
        for (int x = period; x < size; ++x)
            image.setPixel(x, y, image.pixel(x - period, y));
    // Rows are done after columns, so the bottom-right corner takes the values already copied into
    // the last columns.
    for (int y = period; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, image.pixel(x, y - period));
    return image;
}
