#pragma once
#include <QImage>

// The field background: green felt that tiles without a seam.
QImage drawFeltTexture(int size = 256);
// The toolbar texture: grey stone, 100 x 100 (times scale, for displays of
// scale 2). Tiles are laid 99 pixels apart (neighbours overlap by one
// pixel), so the stone repeats every 99 pixels.
QImage drawStoneTexture(int scale = 1);
