#pragma once
// Text fitted into a box of fixed size: broken into lines at word
// boundaries, or anywhere when a word alone is too wide, with the last line
// that fits ending in "..." when the text goes on.
#include <QFont>
#include <QString>

namespace tesselino {

// The text with '\n' between its lines; at most maxLines lines, none wider
// than width pixels in font.
QString FitText(const QString& text, const QFont& font, int width, int maxLines);

}  // namespace tesselino
