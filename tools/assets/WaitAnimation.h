#pragma once
#include <QImage>

// The progress window's animation: 20 frames of 80 x 60 side by side.
QImage drawWaitAnimation();
