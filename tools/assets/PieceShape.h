#pragma once
// The outline of a jigsaw piece: a square cell whose sides carry a tab (+1),
// a blank (-1) or nothing (0).
#include <QPainterPath>
#include <QPointF>
#include <QTransform>

#include <array>

inline QPainterPath piecePath(double size, const std::array<int, 4>& sides)
{
    // One side from (0,0) to (1,0) with the knob bulging toward -y for +1.
    auto side = [](QPainterPath& path, const QTransform& t, int kind) {
        if (kind == 0) {
            path.lineTo(t.map(QPointF(1, 0)));
            return;
        }
        const double k = -kind;
        path.lineTo(t.map(QPointF(0.36, 0)));
        path.cubicTo(t.map(QPointF(0.42, 0.0)), t.map(QPointF(0.40, k * 0.10)), t.map(QPointF(0.36, k * 0.16)));
        path.cubicTo(t.map(QPointF(0.30, k * 0.30)), t.map(QPointF(0.70, k * 0.30)), t.map(QPointF(0.64, k * 0.16)));
        path.cubicTo(t.map(QPointF(0.60, k * 0.10)), t.map(QPointF(0.58, 0.0)), t.map(QPointF(0.64, 0)));
        path.lineTo(t.map(QPointF(1, 0)));
    };
    QPainterPath path;
    path.moveTo(0, 0);
    // top, right, bottom, left, clockwise; each side's outward normal is -y in its own frame.
    side(path, QTransform(size, 0, 0, size, 0, 0), sides[0]);
    side(path, QTransform(0, size, -size, 0, size, 0), sides[1]);
    side(path, QTransform(-size, 0, 0, -size, size, size), sides[2]);
    side(path, QTransform(0, -size, size, 0, 0, size), sides[3]);
    path.closeSubpath();
    return path;
}
