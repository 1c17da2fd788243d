#pragma once
#include <QImage>

// The about box's large picture (158 x 197): the cat as a puzzle in progress.
// Both pictures come at a scale too: 2 draws them for displays of scale 2.
QImage drawAboutPicture(int scale = 1);
// Its small picture (100 x 61): the program's name and version.
QImage drawAboutBadge(int scale = 1);
