#pragma once
#include <QImage>

// The default motif: a tabby cat sitting in a flower meadow.
QImage drawCatMotif(int width = 800, int height = 600);
