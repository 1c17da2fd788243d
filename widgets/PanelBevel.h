#pragma once
// The 3D edges of a panel: a raised or lowered bevel drawn as light and dark
// lines, one pixel per step of the bevel width.
#include <QColor>
#include <QPainter>
#include <QRect>

namespace tesselino {

enum class BevelCut { bvNone, bvLowered, bvRaised };

// Draws `width` nested frames inside `rect`, light on the top and left and
// dark on the bottom and right, and shrinks `rect` past them.
inline void drawFrame3D(QPainter& painter, QRect& rect, const QColor& topLeft, const QColor& bottomRight, int width)
{
    for (int i = 0; i < width && rect.width() > 0 && rect.height() > 0; ++i) {
        painter.fillRect(rect.left(), rect.top(), rect.width(), 1, topLeft);
        painter.fillRect(rect.left(), rect.top(), 1, rect.height(), topLeft);
        painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, bottomRight);
        painter.fillRect(rect.right(), rect.top(), 1, rect.height(), bottomRight);
        rect.adjust(1, 1, -1, -1);
    }
}

// One bevel of the given cut, in the palette's light and shadow colours.
inline void drawBevel(QPainter& painter, QRect& rect, BevelCut cut, int width, const QColor& light,
                      const QColor& shadow)
{
    if (cut == BevelCut::bvRaised)
        drawFrame3D(painter, rect, light, shadow, width);
    else if (cut == BevelCut::bvLowered)
        drawFrame3D(painter, rect, shadow, light, width);
}

}  // namespace tesselino
