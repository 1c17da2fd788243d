#pragma once
// The sans-serif face of the program's controls and windows.
#include <QFont>

namespace tesselino {

inline constexpr const char* kKitFontFamily = "Liberation Sans";

inline QFont kitFont(int pointSize, bool bold = false)
{
    QFont font(QString::fromLatin1(kKitFontFamily), pointSize, bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

inline QFont kitFontPixels(int pixelSize, bool bold = false)
{
    QFont font = kitFont(10, bold);
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace tesselino
