/*
 * Draws seven 32 x 16 toolbar pictures at a given scale, each with a greyed copy. Each drawing
 * paints on a white canvas in picture coordinates, and scaleTo maps those coordinates to device
 * pixels. toolbarIcons runs each drawing, then puts one rim ring around the shapes per scale step
 * with rimmed, then makes the pale copy with greyed. Both steps treat exact white as background,
 * so drawn colours are kept off pure white. Rimming has to come first, because greyed finds the
 * rim by its exact colour.
 */
#include "ToolbarIcons.h"

#include "PieceShape.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int kWidth = 32;
constexpr int kHeight = 16;
// The lightest colour inside a picture: pure white would turn transparent.
const QColor kNearWhite(248, 248, 248);

QImage canvas(int scale)
{
    // The format has no alpha, so the white fill is the only sign of background.
    QImage image(kWidth * scale, kHeight * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Drawings use the coordinates of the 32 x 16 picture at every scale.
void scaleTo(QPainter& p, int scale)
{
    // Scale 1 needs no transform.
    if (scale != 1)
        p.scale(scale, scale);
}

void star(QPainter& p, QPointF c, double r, const QColor& colour)
{
    // There are ten vertices, one every 36 degrees, starting straight up (-π/2, since y grows
    // downward). Even vertices sit at radius r and odd ones at 0.45 r.
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double radius = i % 2 ? r * 0.45 : r;
        points << c + QPointF(std::cos(a), std::sin(a)) * radius;
    }
    p.setPen(colour.darker(140));
    p.setBrush(colour);
    p.drawPolygon(points);
}

void arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour)
{
    p.setPen(QPen(colour, 2));
    p.drawLine(from, to);
    // d is the unit direction from from to to, and n is perpendicular to it.
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    p.setPen(colour);
    p.setBrush(colour);
    // The head's tip reaches 2 units past to, and its base is 3 units back, 7 units wide.
    p.drawPolygon(QPolygonF({to + d * 2, to - d * 3 + n * 3.5, to - d * 3 - n * 3.5}));
}

QImage newGame(int scale)
{
    QImage image = canvas(scale);
    QPainter p(&image);
    scaleTo(p, scale);
    p.save();
    // The piece is drawn in a 10-unit cell whose corner is at (8, 3). Its sides are a tab on top,
    // a tab on the right, a blank on the bottom and a flat left side.
    p.translate(8, 3);
    p.setPen(QColor(120, 20, 20));
    p.setBrush(QColor(220, 50, 40));
    p.drawPath(piecePath(10, {1, 1, -1, 0}));
    p.restore();
    star(p, QPointF(25, 5), 5, QColor(255, 210, 30));
    star(p, QPointF(22, 12), 2.5, QColor(255, 230, 90));
    return image;
}

QImage loadGame(int scale)
{
    QImage image = canvas(scale);
    QPainter p(&image);
    scaleTo(p, scale);
    p.setPen(QColor(140, 100, 10));
    p.setBrush(QColor(250, 200, 60));
    // This is the folder's back, with its raised tab at the top left.
    p.drawPolygon(QPolygon({{5, 3}, {10, 3}, {12, 5}, {22, 5}, {22, 14}, {5, 14}}));
    p.setBrush(QColor(255, 226, 120));
    // This is the lighter front flap, slanted over the back.
    p.drawPolygon(QPolygon({{8, 8}, {26, 8}, {22, 14}, {5, 14}}));
    arrow(p, QPointF(26, 13), QPointF(26, 3), QColor(30, 150, 50));
    return image;
}

QImage saveGame(int scale)
{
    QImage image = canvas(scale);
    QPainter p(&image);
    scaleTo(p, scale);
    p.setPen(QColor(20, 30, 90));
    p.setBrush(QColor(50, 80, 190));
    p.drawPolygon(QPolygon({{9, 1}, {22, 1}, {24, 3}, {24, 15}, {9, 15}}));
    p.setBrush(QColor(220, 224, 232));
    p.drawRect(12, 1, 9, 5);
    p.setBrush(QColor(40, 40, 60));
    p.drawRect(18, 2, 2, 3);
    // The label uses near white, so it counts as part of the drawing and not as background.
    p.setBrush(kNearWhite);
    p.drawRect(11, 9, 11, 6);
    p.setPen(QColor(150, 150, 170));
    p.drawLine(13, 11, 20, 11);
    p.drawLine(13, 13, 20, 13);
    arrow(p, QPointF(4, 2), QPointF(4, 12), QColor(30, 150, 50));
    return image;
}

QImage edgeDesigner(int scale)
{
    QImage image = canvas(scale);
    QPainter p(&image);
    scaleTo(p, scale);
    // A piece edge with its tab.
    QPainterPath edge;
    edge.moveTo(2, 13);
    edge.lineTo(9, 13);
    // These three curves make a knob rising to about y = 5 above the straight edge at y = 13.
    edge.cubicTo(11, 13, 10, 10, 9, 8);
    edge.cubicTo(7, 4, 17, 4, 15, 8);
    edge.cubicTo(14, 10, 13, 13, 15, 13);
    edge.lineTo(22, 13);
    // The piece below the edge, light so that the dark edge reads on the stone.
    QPainterPath body = edge;
    body.lineTo(22, 15);
    body.lineTo(2, 15);
    body.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 226, 190));
    p.drawPath(body);
    p.setPen(QPen(QColor(30, 30, 30), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(edge);
    p.setPen(QColor(200, 30, 30));
    p.setBrush(QColor(200, 30, 30));
    // Small red squares mark the two sides of the knob's head.
    for (QPoint handle : {QPoint(9, 7), QPoint(15, 7)})
        p.drawRect(handle.x() - 1, handle.y() - 1, 2, 2);
    // A pencil.
    p.setPen(QColor(120, 70, 10));
    p.setBrush(QColor(250, 190, 40));
    p.drawPolygon(QPolygon({{22, 10}, {29, 1}, {31, 3}, {24, 12}}));
    p.setBrush(QColor(240, 200, 160));
    p.drawPolygon(QPolygon({{22, 10}, {24, 12}, {21, 14}}));
    p.setBrush(QColor(230, 110, 130));
    p.drawPolygon(QPolygon({{29, 1}, {30, 0}, {31, 2}, {31, 3}}));
    return image;
}

QImage options(int scale)
{
    QImage image = canvas(scale);
    QPainter p(&image);
    scaleTo(p, scale);
    const QPointF c(11, 8);
    QPolygonF gear;
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        // Even vertices lie at radius 7.2 and odd ones at 5.0, which gives eight teeth over
        // sixteen points.
        const double r = (i / 1) % 2 ? 5.0 : 7.2;
        gear << c + QPointF(std::cos(a), std::sin(a)) * r;
    }
    p.setPen(QColor(40, 50, 70));
    p.setBrush(QColor(200, 212, 232));
    p.drawPolygon(gear);
    p.setBrush(QColor(40, 50, 70));
    p.drawEllipse(c, 2.2, 2.2);
    // Sliders.
    p.setPen(QColor(30, 30, 30));
    p.drawLine(21, 4, 30, 4);
    p.drawLine(21, 8, 30, 8);
    p.drawLine(21, 12, 30, 12);
    p.setBrush(QColor(230, 60, 50));
    p.drawRect(26, 2, 2, 4);
    p.setBrush(QColor(40, 170, 70));
    p.drawRect(23, 6, 2, 4);
    p.setBrush(QColor(50, 110, 220));
    p.drawRect(27, 10, 2, 4);
    return image;
}

QImage help(int scale)
{
    QImage image = canvas(scale);
    QPainter p(&image);
    scaleTo(p, scale);
    p.setPen(QColor(20, 50, 130));
    p.setBrush(QColor(50, 110, 220));
    p.drawEllipse(QRect(9, 0, 15, 15));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    // Without antialiasing, the glyph is solid near white and has no blended pixels at its edge.
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    // Near white keeps the question mark from being read as background and rimmed.
    p.setPen(kNearWhite);
    p.drawText(QRect(9, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
    return image;
}

QImage quit(int scale)
{
    QImage image = canvas(scale);
    QPainter p(&image);
    scaleTo(p, scale);
    p.setPen(QColor(70, 40, 20));
    p.setBrush(QColor(90, 60, 40));
    p.drawRect(6, 1, 11, 14);  // door frame
    p.setBrush(QColor(170, 110, 60));
    p.drawPolygon(QPolygon({{7, 2}, {14, 4}, {14, 15}, {7, 15}}));  // open door
    p.setPen(QColor(250, 210, 60));
    p.drawPoint(12, 9);
    arrow(p, QPointF(17, 8), QPointF(28, 8), QColor(210, 40, 40));
    return image;
}

bool isWhite(QRgb c)
{
    // Only the RGB bytes are compared, so the alpha byte is ignored.
    return (c & 0xFFFFFF) == 0xFFFFFF;
}

// A dark rim around every shape: mid-tone colours stay readable on the
// grey-brown stone of the toolbar.
const QColor kRim(28, 22, 16);

QImage rimmed(const QImage& drawn)
{
    // Reads come from drawn and writes go to the copy. Otherwise a new rim pixel would count as
    // drawn and the rim would spread along the row in one pass.
    QImage image = drawn.copy();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!isWhite(drawn.pixel(x, y)))
                continue;
            bool touches = false;
            for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint n(x + d.x(), y + d.y());
                // The bounds check keeps border pixels from reading outside the image.
                touches |= drawn.rect().contains(n) && !isWhite(drawn.pixel(n));
            }
            if (touches)
                image.setPixel(x, y, kRim.rgb());
        }
    return image;
}

// The picture away from the mouse: pale and nearly grey, a trace of its
// colour left, inside the same dark rim, so it still reads on the stone.
QImage greyed(const QImage& active)
{
    QImage image = active.copy();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (isWhite(c))
                continue;
            // Rim pixels match kRim exactly and become a fixed dark grey-brown.
            if (c == kRim.rgb()) {
                image.setPixel(x, y, qRgb(58, 52, 46));
                continue;
            }
            // This is integer luma with weights 0.299, 0.587 and 0.114.
            const int luma = (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
            if (luma < 70) {  // lines and outlines stay dark
                image.setPixel(x, y, qRgb(58, 52, 46));
                continue;
            }
            // g runs from 198 to 235 for luma 70 to 255, and each channel is mixed 4:1 toward g.
            // For example, red (220, 50, 40) has luma 99 and g 203, so it becomes (206, 172, 170).
            // Values stay well under white.
            const int g = 184 + luma / 5;
            auto mix = [g](int channel) { return std::min(246, (g * 4 + channel) / 5); };
            image.setPixel(x, y, qRgb(mix(qRed(c)), mix(qGreen(c)), mix(qBlue(c))));
        }
    return image;
}

}  // namespace

QList<ToolbarIcon> toolbarIcons(int scale)
{
    // Each name is paired with the function that draws its picture.
    const std::pair<const char*, std::function<QImage(int)>> drawings[] = {
        {"float_neuesspiel", newGame},
        {"float_spielladen", loadGame},
        {"float_spielspeichern", saveGame},
        {"float_kantendesigner", edgeDesigner},
        {"float_optionen", options},
        {"float_hilfe", help},
        {"float_beenden", quit},
    };
    QList<ToolbarIcon> icons;
    for (const auto& [name, draw] : drawings) {
        // The rim as wide as at scale 1: one ring of device pixels per scale.
        QImage active = draw(scale);
        // Each pass adds a ring one device pixel wide and treats the previous ring as drawn. At
        // scale 2, two passes make a rim of one picture unit.
        for (int i = 0; i < scale; ++i)
            active = rimmed(active);
        // The greyed copy is made from the rimmed picture, so its rim is recoloured as well.
        icons.append({QString::fromLatin1(name), active, greyed(active)});
    }
    return icons;
}
