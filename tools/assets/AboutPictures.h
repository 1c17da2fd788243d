#pragma once
#include <QImage>

// The about box's large picture (158 x 197): the cat as a puzzle in progress.
QImage drawAboutPicture();
// Its small picture (100 x 61): the program's name and version.
QImage drawAboutBadge();
