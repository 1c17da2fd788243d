#pragma once
#include <QImage>

// The progress window's animation: 20 frames of 80 x 60 side by side (times
// scale, for displays of scale 2).
QImage drawWaitAnimation(int scale = 1);
