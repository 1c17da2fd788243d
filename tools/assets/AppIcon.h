#pragma once
#include <QImage>
#include <QString>

// The application icon: an orange jigsaw piece on a blue rounded square,
// drawn on a 256-unit canvas. Both forms come from the same outline.
QString appIconSvg();
QImage drawAppIcon(int pixels);
