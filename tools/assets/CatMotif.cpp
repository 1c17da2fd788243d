/*
 * Paints a fixed 800 by 600 picture of a cartoon cat in a meadow and returns it, scaled when
 * another size is asked for. drawCatMotif calls the scene painters from back to front on one
 * antialiased painter: sky, hills, far flowers, fence, near flowers, cat, yarn, butterflies and
 * grass. Later layers therefore cover earlier ones. One Random with a fixed seed feeds the meadows
 * and the grass in turn, so any change in how many draws an earlier step makes shifts every later
 * flower and blade. The scene painters place their parts at fractions of the width and height but
 * size many of them in absolute pixels.
 */
#include "CatMotif.h"

#include "Random.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

// The cat's fur palette; kOutline is the colour of the cat's outlines and whisker-free line work.
const QColor kFur(236, 140, 52);
const QColor kFurLight(250, 184, 98);
const QColor kFurDark(196, 92, 28);
const QColor kStripe(170, 72, 22);
const QColor kCream(255, 240, 214);
const QColor kPink(244, 150, 160);
const QColor kOutline(92, 44, 18);

void drawSky(QPainter& p, int w, int h)
{
    // The sky gradient ends at 62% of the height; the fill covers the whole rectangle, and below
    // that point the end colour simply continues.
    QLinearGradient sky(0, 0, 0, h * 0.62);
    sky.setColorAt(0, QColor(84, 160, 236));
    sky.setColorAt(1, QColor(196, 232, 255));
    p.fillRect(0, 0, w, h, sky);

    // Sun with soft rays.
    const QPointF sun(w * 0.86, h * 0.15);
    // A glow of radius 120 that fades to full transparency at its rim, drawn before the rays and
    // the disc so they sit on top.
    QRadialGradient glow(sun, 120);
    glow.setColorAt(0, QColor(255, 246, 190, 220));
    glow.setColorAt(1, QColor(255, 246, 190, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(sun, 120, 120);
    p.setPen(QPen(QColor(255, 214, 80), 5, Qt::SolidLine, Qt::RoundCap));
    // Twelve rays, one every 30 degrees, turned by 0.13 radians, run from radius 56 to 76 and so
    // stay outside the disc of radius 46.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6 + 0.13;
        p.drawLine(sun + QPointF(std::cos(a), std::sin(a)) * 56, sun + QPointF(std::cos(a), std::sin(a)) * 76);
    }
    p.setPen(Qt::NoPen);
    // The gradient centre is offset 12 up and to the left of the sun, so the disc is lightest
    // toward its upper left.
    QRadialGradient disc(sun - QPointF(12, 12), 60);
    disc.setColorAt(0, QColor(255, 250, 200));
    disc.setColorAt(1, QColor(255, 200, 40));
    p.setBrush(disc);
    p.drawEllipse(sun, 46, 46);

    // Clouds of overlapping puffs.
    auto cloud = [&](double x, double y, double s) {
        p.setBrush(QColor(255, 255, 255, 235));
        const double puffs[][3] = {{0, 0, 30}, {32, -14, 36}, {68, -4, 30}, {96, 6, 22}, {-28, 8, 20}, {40, 12, 28}};
        for (const auto& q : puffs)
            p.drawEllipse(QPointF(x + q[0] * s, y + q[1] * s), q[2] * s, q[2] * s * 0.8);
        p.setBrush(QColor(214, 228, 246, 200));
        p.drawEllipse(QPointF(x + 34 * s, y + 22 * s), 62 * s, 9 * s);
    };
    // Three clouds get smaller toward the right: scale 1, then 0.75, then 0.55.
    cloud(w * 0.12, h * 0.12, 1.0);
    cloud(w * 0.50, h * 0.08, 0.75);
    cloud(w * 0.64, h * 0.30, 0.55);
}

void drawHills(QPainter& p, int w, int h)
{
    QPainterPath far;
    // The far hill's ridge runs from 55% of the height on the left, through two curves, to 50% on
    // the right, then closes down to the bottom corners.
    far.moveTo(0, h * 0.55);
    far.cubicTo(w * 0.2, h * 0.40, w * 0.35, h * 0.46, w * 0.5, h * 0.50);
    far.cubicTo(w * 0.7, h * 0.40, w * 0.85, h * 0.44, w, h * 0.50);
    far.lineTo(w, h);
    far.lineTo(0, h);
    QLinearGradient farFill(0, h * 0.4, 0, h * 0.7);
    farFill.setColorAt(0, QColor(130, 200, 110));
    farFill.setColorAt(1, QColor(96, 170, 84));
    p.setPen(Qt::NoPen);
    p.setBrush(farFill);
    p.drawPath(far);

    // A little red house with a tree on the far hill.
    p.setBrush(QColor(208, 64, 52));
    // The house's position follows the picture size, but its 40 x 26 body and all its parts are in
    // fixed pixels, with the base on the line at 44.5% of the height.
    p.drawRect(QRectF(w * 0.08, h * 0.445, 40, 26));
    p.setBrush(QColor(120, 60, 40));
    QPainterPath roof;
    // The roof overhangs the walls by 5 pixels on each side and is 20 high; the open path is
    // filled as if closed.
    roof.moveTo(w * 0.08 - 5, h * 0.445);
    roof.lineTo(w * 0.08 + 20, h * 0.445 - 20);
    roof.lineTo(w * 0.08 + 45, h * 0.445);
    p.drawPath(roof);
    p.setBrush(QColor(255, 230, 120));
    p.drawRect(QRectF(w * 0.08 + 8, h * 0.445 + 7, 8, 8));
    p.setBrush(QColor(110, 70, 40));
    p.drawRect(QRectF(w * 0.08 + 24, h * 0.445 + 10, 9, 16));
    p.setBrush(QColor(110, 74, 46));
    // The tree trunk is drawn first, so the two leaf ellipses cover its top.
    p.drawRect(QRectF(w * 0.17, h * 0.40, 7, 40));
    p.setBrush(QColor(60, 140, 64));
    p.drawEllipse(QPointF(w * 0.17 + 3, h * 0.39), 22, 26);
    p.setBrush(QColor(80, 160, 72));
    p.drawEllipse(QPointF(w * 0.17 - 6, h * 0.38), 12, 13);

    QPainterPath near;
    // The near hill rises from 66% of the height on the left to 60% on the right; it is drawn
    // after the house, so it hides the far hill's lower part.
    near.moveTo(0, h * 0.66);
    near.cubicTo(w * 0.3, h * 0.58, w * 0.6, h * 0.62, w, h * 0.60);
    near.lineTo(w, h);
    near.lineTo(0, h);
    QLinearGradient nearFill(0, h * 0.6, 0, h);
    nearFill.setColorAt(0, QColor(104, 186, 78));
    nearFill.setColorAt(1, QColor(58, 140, 52));
    p.setBrush(nearFill);
    p.drawPath(near);
}

void drawFence(QPainter& p, int w, int h)
{
    // Planks span 50% to 68% of the height, which is 300 to 408 pixels at 600.
    const double top = h * 0.50;
    const double bottom = h * 0.68;
    p.setPen(QPen(QColor(110, 70, 40), 2));
    // A plank starts every 46 pixels, is 26 wide and has a point 10 high; the last plank may
    // extend past the right edge.
    for (double x = 8; x < w; x += 46) {
        QLinearGradient wood(x, 0, x + 26, 0);
        wood.setColorAt(0, QColor(214, 170, 112));
        wood.setColorAt(1, QColor(176, 126, 74));
        p.setBrush(wood);
        QPainterPath plank;
        plank.moveTo(x, bottom);
        plank.lineTo(x, top + 10);
        plank.lineTo(x + 13, top);
        plank.lineTo(x + 26, top + 10);
        plank.lineTo(x + 26, bottom);
        plank.closeSubpath();
        p.drawPath(plank);
        // One nail dot per plank, 22 below its tip.
        p.drawEllipse(QPointF(x + 13, top + 22), 1.5, 1.5);
    }
    p.setBrush(QColor(190, 140, 86));
    // The rails are drawn after the planks, so they lie across them, outlined by the pen that is
    // still set.
    p.drawRect(QRectF(0, top + 32, w, 12));
    p.drawRect(QRectF(0, bottom - 30, w, 12));
}

void drawFlower(QPainter& p, QPointF c, double r, const QColor& petal, Random& random)
{
    p.setPen(QPen(QColor(52, 120, 44), std::max(1.0, r * 0.18)));
    // The stem is 3.2 times the radius long and leans sideways by a random amount of up to 0.4 of
    // the radius.
    p.drawLine(c, c + QPointF(random.range(-r, r) * 0.4, r * 3.2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 140, 50));
    p.drawEllipse(c + QPointF(r * 0.7, r * 2.0), r * 0.7, r * 0.3);
    // The petal count is 5 plus a random draw, and the whole ring is turned by a random angle so
    // flowers differ.
    const int petals = 5 + random.below(3);
    const double turn = random.unit() * M_PI;
    p.setBrush(petal);
    for (int i = 0; i < petals; ++i) {
        const double a = turn + i * 2 * M_PI / petals;
        p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * r * 0.8, r * 0.62, r * 0.62);
    }
    // A darker ring and then a yellow centre are painted over the petals' inner ends.
    p.setBrush(petal.darker(125));
    p.drawEllipse(c, r * 0.45, r * 0.45);
    p.setBrush(QColor(255, 214, 60));
    p.drawEllipse(c, r * 0.35, r * 0.35);
}

void drawMeadow(QPainter& p, int w, int h, Random& random, double fromY, double toY, int count)
{
    const QColor petals[] = {QColor(232, 48, 60),   QColor(255, 210, 40), QColor(240, 110, 190), QColor(156, 90, 220),
                             QColor(255, 248, 236), QColor(255, 140, 40), QColor(80, 140, 240)};
    for (int i = 0; i < count; ++i) {
        const double y = random.range(fromY, toY);
        // x may fall outside the picture by up to 10 pixels, so edge flowers are cut off.
        const double x = random.range(-10, w + 10);
        // Nearer flowers are bigger.
        const double r = 3 + (y - fromY) / (toY - fromY) * 9 + random.range(0, 2);
        // Keep the cat's place clear.
        if (x > w * 0.30 && x < w * 0.72 && y < h * 0.93)
            continue;
        // The colour index is drawn before drawFlower makes its own draws, so the draw order is
        // colour, then lean, petals and turn.
        drawFlower(p, QPointF(x, y), r, petals[random.below(7)], random);
    }
}

void drawGrass(QPainter& p, int w, int h, Random& random)
{
    // 520 blades, each rooted 4 pixels below the bottom edge so its base is never seen.
    for (int i = 0; i < 520; ++i) {
        const double x = random.range(0, w);
        const double base = h + 4;
        const double len = random.range(18, 46);
        const double lean = random.range(-14, 14);
        QPainterPath blade;
        // Each blade is a sliver 6 pixels wide at the base, with a random length and a tip leaning
        // sideways by a random amount.
        blade.moveTo(x - 3, base);
        blade.quadTo(x + lean * 0.3, base - len * 0.6, x + lean, base - len);
        blade.quadTo(x + lean * 0.3 + 2, base - len * 0.6, x + 3, base);
        const int g = 120 + random.below(70);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40 + random.below(30), g, 36 + random.below(20)));
        p.drawPath(blade);
    }
}

void drawButterfly(QPainter& p, QPointF c, double s, const QColor& wing, const QColor& spots, double tilt)
{
    // The butterfly is built around its own origin; translate, rotate and scale place it, and
    // save/restore leaves the caller's transform as it was.
    p.save();
    p.translate(c);
    p.rotate(tilt);
    p.scale(s, s);
    p.setPen(QPen(QColor(40, 30, 30), 0.8));
    p.setBrush(wing);
    // Upper wings of radius 10 sit above the body's centre, and smaller, lighter lower wings sit
    // below it.
    p.drawEllipse(QPointF(-9, -6), 10, 8);
    p.drawEllipse(QPointF(9, -6), 10, 8);
    p.setBrush(wing.lighter(120));
    p.drawEllipse(QPointF(-7, 6), 7, 6);
    p.drawEllipse(QPointF(7, 6), 7, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(spots);
    p.drawEllipse(QPointF(-11, -7), 3, 3);
    p.drawEllipse(QPointF(11, -7), 3, 3);
    p.setBrush(QColor(40, 30, 30));
    // The body runs from -10 to 10, with antennae from its top end, all in local units before
    // scaling.
    p.drawRoundedRect(QRectF(-1.5, -10, 3, 20), 1.5, 1.5);
    p.setPen(QPen(QColor(40, 30, 30), 0.8));
    p.drawLine(QPointF(0, -10), QPointF(-4, -16));
    p.drawLine(QPointF(0, -10), QPointF(4, -16));
    p.restore();
}

void drawYarn(QPainter& p, QPointF c, double r, QPointF pawTip)
{
    // Loose thread from the ball to the paw.
    p.setPen(QPen(QColor(120, 80, 200), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath thread;
    // The thread is drawn before the ball, so the ball covers the thread's start at its lower
    // left.
    thread.moveTo(c + QPointF(-r * 0.7, r * 0.5));
    thread.cubicTo(c + QPointF(-r * 2.0, r * 1.3), pawTip + QPointF(60, 40), pawTip);
    p.drawPath(thread);

    // The gradient centre is offset up and to the left for a highlight, and its radius is 1.2
    // times the ball's.
    QRadialGradient ball(c - QPointF(r * 0.3, r * 0.3), r * 1.2);
    ball.setColorAt(0, QColor(176, 140, 255));
    ball.setColorAt(1, QColor(86, 50, 170));
    p.setPen(QPen(QColor(70, 40, 140), 2));
    p.setBrush(ball);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(200, 180, 255), 2));
    p.setBrush(Qt::NoBrush);
    // Two sets of seven arcs, each arc shifted 5 pixels from the last, cross the ball; angles are
    // in sixteenths of a degree, so 40 * 16 is 40 degrees.
    for (int i = -3; i <= 3; ++i) {
        p.drawArc(QRectF(c.x() - r * 0.9 + i * 5, c.y() - r * 0.9, r * 1.8, r * 1.8), 40 * 16, 110 * 16);
        p.drawArc(QRectF(c.x() - r * 0.8, c.y() - r * 0.8 + i * 5, r * 1.6, r * 1.6), 200 * 16, 120 * 16);
    }
}

// The cat, centred on (cx, cy = top of the head), about 300 x 400 pixels.
void drawCat(QPainter& p, double cx, double top)
{
    const QPen outline(kOutline, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Every part below is placed relative to the head centre (headY) and the body line (bodyY),
    // which lie 110 and 300 pixels below top.
    const double headY = top + 110;
    const double bodyY = headY + 190;

    // Tail curling around on the right.
    QPainterPath tail;
    // The tail is drawn first, so the body covers the tail's root.
    tail.moveTo(cx + 100, bodyY + 120);
    tail.cubicTo(cx + 230, bodyY + 120, cx + 250, bodyY - 10, cx + 190, bodyY - 70);
    tail.cubicTo(cx + 170, bodyY - 90, cx + 150, bodyY - 70, cx + 166, bodyY - 50);
    tail.cubicTo(cx + 205, bodyY - 5, cx + 190, bodyY + 85, cx + 90, bodyY + 90);
    tail.closeSubpath();
    p.setPen(outline);
    p.setBrush(kFur);
    p.drawPath(tail);
    p.save();
    // Clipping to the tail keeps the stripes inside its outline; restore removes the clip before
    // the body is drawn.
    p.setClipPath(tail);
    p.setPen(QPen(kStripe, 9, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 5; ++i) {
        // Five stripes fan out from angle -0.9 in steps of 0.42 radians, each from 45 to 120
        // pixels away from a point to the right of the body.
        const double a = -0.9 + i * 0.42;
        const QPointF c(cx + 150, bodyY + 20);
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * 45, c + QPointF(std::cos(a), std::sin(a)) * 120);
    }
    p.restore();

    // Body.
    QPainterPath body;
    body.moveTo(cx - 70, headY + 60);
    body.cubicTo(cx - 150, bodyY - 20, cx - 170, bodyY + 110, cx - 120, bodyY + 130);
    body.lineTo(cx + 120, bodyY + 130);
    body.cubicTo(cx + 170, bodyY + 110, cx + 150, bodyY - 20, cx + 70, headY + 60);
    body.closeSubpath();
    // The horizontal gradient across the 300-pixel body is dark at both sides and lightest just
    // right of the middle.
    QLinearGradient bodyFill(cx - 150, 0, cx + 150, 0);
    bodyFill.setColorAt(0, kFurDark);
    bodyFill.setColorAt(0.35, kFur);
    bodyFill.setColorAt(0.7, kFurLight);
    bodyFill.setColorAt(1, kFurDark);
    p.setPen(outline);
    p.setBrush(bodyFill);
    p.drawPath(body);
    p.save();
    // The stripes and the cream chest are clipped to the body, so they cannot spill past its
    // outline.
    p.setClipPath(body);
    p.setPen(QPen(kStripe, 10, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i) {
        const double y = bodyY - 30 + i * 38;
        // Four arcs on each flank, 38 pixels apart, facing opposite ways on the left and right.
        p.drawArc(QRectF(cx - 175, y - 20, 80, 60), 90 * 16, 110 * 16);
        p.drawArc(QRectF(cx + 95, y - 20, 80, 60), -20 * 16, 110 * 16);
    }
    // Cream chest.
    p.setPen(Qt::NoPen);
    p.setBrush(kCream);
    QPainterPath chest;
    chest.moveTo(cx - 50, headY + 70);
    chest.cubicTo(cx - 90, bodyY + 10, cx - 60, bodyY + 120, cx, bodyY + 130);
    chest.cubicTo(cx + 60, bodyY + 120, cx + 90, bodyY + 10, cx + 50, headY + 70);
    chest.closeSubpath();
    p.drawPath(chest);
    p.restore();

    // Hind legs and front paws.
    p.setPen(outline);
    p.setBrush(kFur);
    // The hind legs are drawn after the body, so they sit over its lower edge.
    p.drawEllipse(QPointF(cx - 115, bodyY + 105), 55, 34);
    p.drawEllipse(QPointF(cx + 115, bodyY + 105), 55, 34);
    // side is -1 for the left and 1 for the right; it mirrors every x offset, so both front legs
    // come from one set of numbers.
    for (double side : {-1.0, 1.0}) {
        // Front legs: filled without an outline at the top so they grow out
        // of the chest, with curved sides.
        QPainterPath leg;
        leg.moveTo(cx + side * 24, bodyY - 30);
        leg.cubicTo(cx + side * 20, bodyY + 40, cx + side * 26, bodyY + 90, cx + side * 28, bodyY + 112);
        leg.lineTo(cx + side * 74, bodyY + 112);
        leg.cubicTo(cx + side * 76, bodyY + 80, cx + side * 80, bodyY + 20, cx + side * 70, bodyY - 30);
        leg.closeSubpath();
        // The fill goes from transparent at bodyY - 30 to solid fur at bodyY + 30, so each leg
        // fades out toward the chest instead of showing a top edge.
        QLinearGradient legFill(0, bodyY - 30, 0, bodyY + 30);
        legFill.setColorAt(0, QColor(kFur.red(), kFur.green(), kFur.blue(), 0));
        legFill.setColorAt(1, kFur);
        p.setPen(Qt::NoPen);
        p.setBrush(legFill);
        p.drawPath(leg);
        p.setPen(QPen(kStripe, 6, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(cx + side * (58 + i), bodyY + 10 + i * 26),
                       QPointF(cx + side * (72 + i), bodyY + 8 + i * 26));
        p.setPen(outline);
        p.setBrush(Qt::NoBrush);
        // The second moveTo splits the path, so only the two sides are stroked, with no line
        // across the top or the bottom.
        QPainterPath sides;
        sides.moveTo(cx + side * 30, bodyY + 20);
        sides.cubicTo(cx + side * 24, bodyY + 60, cx + side * 26, bodyY + 90, cx + side * 28, bodyY + 112);
        sides.moveTo(cx + side * 74, bodyY + 112);
        sides.cubicTo(cx + side * 76, bodyY + 80, cx + side * 78, bodyY + 40, cx + side * 74, bodyY + 10);
        p.drawPath(sides);
        p.setBrush(kCream);
        // The cream paw ellipse covers the leg's bottom end, and three short toe lines are drawn
        // on it.
        p.drawEllipse(QPointF(cx + side * 51, bodyY + 118), 30, 19);
        p.setPen(QPen(kOutline, 2));
        for (int t = -1; t <= 1; ++t)
            p.drawLine(QPointF(cx + side * 51 + t * 9, bodyY + 124), QPointF(cx + side * 51 + t * 9, bodyY + 134));
        p.setPen(outline);
    }

    // Ears.
    for (double side : {-1.0, 1.0}) {
        // The ears are drawn before the head, so the head covers their lower ends.
        QPainterPath ear;
        ear.moveTo(cx + side * 35, headY - 85);
        ear.quadTo(cx + side * 95, headY - 160, cx + side * 110, headY - 150);
        ear.quadTo(cx + side * 118, headY - 90, cx + side * 102, headY - 35);
        ear.closeSubpath();
        p.setBrush(kFur);
        p.drawPath(ear);
        QPainterPath inner;
        inner.moveTo(cx + side * 52, headY - 82);
        inner.quadTo(cx + side * 92, headY - 135, cx + side * 102, headY - 130);
        inner.quadTo(cx + side * 106, headY - 90, cx + side * 96, headY - 55);
        inner.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(kPink);
        p.drawPath(inner);
        p.setPen(outline);
    }

    // Head.
    QRadialGradient headFill(QPointF(cx - 30, headY - 40), 160);
    headFill.setColorAt(0, kFurLight);
    headFill.setColorAt(0.7, kFur);
    headFill.setColorAt(1, kFurDark);
    p.setBrush(headFill);
    QPainterPath head;
    head.addEllipse(QPointF(cx, headY), 125, 108);
    p.drawPath(head);
    p.save();
    // The stripes and the muzzle are clipped to the head ellipse, and the clip ends at restore.
    p.setClipPath(head);
    // Forehead stripes and cheek stripes.
    p.setPen(QPen(kStripe, 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx, headY - 105), QPointF(cx, headY - 62));
    p.drawLine(QPointF(cx - 26, headY - 100), QPointF(cx - 18, headY - 64));
    p.drawLine(QPointF(cx + 26, headY - 100), QPointF(cx + 18, headY - 64));
    for (double side : {-1.0, 1.0}) {
        p.drawLine(QPointF(cx + side * 126, headY - 6), QPointF(cx + side * 96, headY + 2));
        p.drawLine(QPointF(cx + side * 126, headY + 18), QPointF(cx + side * 100, headY + 20));
    }
    // Cream muzzle.
    p.setPen(Qt::NoPen);
    p.setBrush(kCream);
    p.drawEllipse(QPointF(cx - 30, headY + 52), 44, 36);
    p.drawEllipse(QPointF(cx + 30, headY + 52), 44, 36);
    p.drawEllipse(QPointF(cx, headY + 80), 34, 26);
    p.restore();

    // Eyes: green with big pupils and two highlights.
    for (double side : {-1.0, 1.0}) {
        // The eyes sit 50 pixels either side of the centre and 6 above headY.
        const QPointF eye(cx + side * 50, headY - 6);
        p.setPen(QPen(kOutline, 3));
        QRadialGradient iris(eye + QPointF(0, 8), 30);
        iris.setColorAt(0, QColor(190, 236, 90));
        iris.setColorAt(1, QColor(60, 150, 60));
        p.setBrush(iris);
        p.drawEllipse(eye, 30, 32);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(24, 20, 24));
        // side * 2 moves each pupil slightly toward its own side of the face.
        p.drawEllipse(eye + QPointF(side * 2, 2), 15, 24);
        p.setBrush(QColor(255, 255, 250));
        // The highlights use the same offsets on both eyes, not mirrored ones, so the light seems
        // to come from one direction.
        p.drawEllipse(eye + QPointF(-8, -12), 8, 9);
        p.drawEllipse(eye + QPointF(7, 9), 3.5, 3.5);
    }
    // Blush.
    p.setBrush(QColor(255, 120, 140, 110));
    p.drawEllipse(QPointF(cx - 82, headY + 42), 20, 12);
    p.drawEllipse(QPointF(cx + 82, headY + 42), 20, 12);

    // Nose and mouth.
    QPainterPath nose;
    // The nose is three quadratic curves that end where they began.
    nose.moveTo(cx - 14, headY + 30);
    nose.quadTo(cx, headY + 24, cx + 14, headY + 30);
    nose.quadTo(cx + 4, headY + 44, cx, headY + 46);
    nose.quadTo(cx - 4, headY + 44, cx - 14, headY + 30);
    p.setPen(QPen(kOutline, 2));
    p.setBrush(QColor(236, 100, 120));
    p.drawPath(nose);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kOutline, 3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath mouth;
    // The moveTo starts the second mouth curve from the same point, so the two halves share the
    // end of the vertical line.
    mouth.moveTo(cx, headY + 46);
    mouth.lineTo(cx, headY + 56);
    mouth.cubicTo(cx - 4, headY + 68, cx - 22, headY + 70, cx - 26, headY + 58);
    mouth.moveTo(cx, headY + 56);
    mouth.cubicTo(cx + 4, headY + 68, cx + 22, headY + 70, cx + 26, headY + 58);
    p.drawPath(mouth);
    // A little pink tongue.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 96, 110));
    p.drawEllipse(QPointF(cx, headY + 68), 7, 6);

    // Whiskers.
    p.setPen(QPen(QColor(90, 60, 50), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (double side : {-1.0, 1.0})
        for (int i = 0; i < 3; ++i) {
            QPainterPath whisker;
            const QPointF from(cx + side * 36, headY + 52 + i * 8);
            whisker.moveTo(from);
            // Three whiskers per side start 36 pixels off centre, and each lower one bends further
            // down at its tip.
            whisker.quadTo(from + QPointF(side * 60, -8 + i * 4), from + QPointF(side * 122, -14 + i * 14));
            p.drawPath(whisker);
        }
    p.setBrush(QColor(140, 90, 60));
    p.setPen(Qt::NoPen);
    for (double side : {-1.0, 1.0})
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(cx + side * (22 + i * 9), headY + 50 + (i % 2) * 7), 1.8, 1.8);

    // Red collar with a golden bell.
    p.setPen(QPen(QColor(120, 10, 20), 2));
    p.setBrush(QColor(214, 28, 44));
    QPainterPath collar;
    // The collar is the band between two curves, 16 pixels deep at its ends.
    collar.moveTo(cx - 78, headY + 90);
    collar.quadTo(cx, headY + 122, cx + 78, headY + 90);
    collar.lineTo(cx + 74, headY + 106);
    collar.quadTo(cx, headY + 138, cx - 74, headY + 106);
    collar.closeSubpath();
    p.drawPath(collar);
    QRadialGradient gold(QPointF(cx - 5, headY + 130), 20);
    gold.setColorAt(0, QColor(255, 244, 150));
    gold.setColorAt(1, QColor(210, 150, 20));
    p.setPen(QPen(QColor(150, 100, 10), 2));
    p.setBrush(gold);
    // The bell hangs at headY + 136, with a line across it and a dark dot below the line.
    p.drawEllipse(QPointF(cx, headY + 136), 15, 15);
    p.drawLine(QPointF(cx - 10, headY + 136), QPointF(cx + 10, headY + 136));
    p.setBrush(QColor(90, 60, 10));
    p.drawEllipse(QPointF(cx, headY + 143), 3, 3);
}

}  // namespace

QImage drawCatMotif(int width, int height)
{
    // The picture is always painted at 800 x 600; width and height matter only for the final
    // scaling.
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A fixed seed, so the same sequence of draws produces the same picture.
    Random random(0xCA7);
    const int w = 800, h = 600;
    drawSky(p, w, h);
    drawHills(p, w, h);
    // The far flowers take 18 tries in a band from 276 to 312 pixels, before the fence, so the
    // fence covers them.
    drawMeadow(p, w, h, random, h * 0.46, h * 0.52, 18);
    drawFence(p, w, h);
    // The near flowers take 90 tries from 408 to 582 pixels, after the fence, skipping the area
    // kept for the cat.
    drawMeadow(p, w, h, random, h * 0.68, h * 0.97, 90);
    drawCat(p, w * 0.5, h * 0.11);
    // The cat's top is 66, so its left paw is drawn near (349, 484); the thread ends at (350,
    // 484), on that paw.
    drawYarn(p, QPointF(w * 0.17, h * 0.86), 46, QPointF(w * 0.5 - 50, h * 0.11 + 300 + 118));
    // The butterflies come after the cat and the yarn, so they can overlap either.
    drawButterfly(p, QPointF(w * 0.78, h * 0.47), 1.6, QColor(255, 160, 30), QColor(40, 40, 160), 18);
    drawButterfly(p, QPointF(w * 0.25, h * 0.30), 1.2, QColor(90, 180, 250), QColor(250, 240, 90), -24);
    drawButterfly(p, QPointF(w * 0.90, h * 0.74), 1.0, QColor(240, 80, 160), QColor(255, 255, 255), 8);
    // The grass is drawn last, so the blades also cover the lower edge of the yarn and the cat.
    drawGrass(p, w, h, random);
    // Painting must end before the image is scaled or returned.
    p.end();
    if (width != w || height != h)
        return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}
