#pragma once
#include <QImage>
#include <QList>
#include <QString>

// The pictures of the main window's toolbar buttons, 32 x 16 (times the
// scale: 2 draws them for displays of scale 2), white being transparent:
// in colour while the mouse is over a button, grey otherwise.
struct ToolbarIcon {
    QString name;  // file name without extension
    QImage active;
    QImage inactive;
};

QList<ToolbarIcon> toolbarIcons(int scale = 1);
