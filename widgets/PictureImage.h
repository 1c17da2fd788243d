#pragma once
// A core picture seen as a QImage. The wrapping forms share the picture's
// bytes (no copy), so the picture must outlive the image and keep its size.
#include "platform/Picture.h"

#include <QImage>

#include <cstring>

namespace tesselino {

inline QImage::Format pictureImageFormat(const Picture& picture)
{
    return picture.bitsPerPixel() == 32 ? QImage::Format_RGB32 : QImage::Format_BGR888;
}

// A writable view: drawing on the image draws on the picture.
inline QImage pictureImage(Picture& picture)
{
    if (picture.empty())
        return {};
    return QImage(picture.data(), picture.width(), picture.height(), static_cast<qsizetype>(picture.stride()),
                  pictureImageFormat(picture));
}

// A read-only view (Qt copies on the first write).
inline QImage pictureImage(const Picture& picture)
{
    if (picture.empty())
        return {};
    return QImage(picture.data(), picture.width(), picture.height(), static_cast<qsizetype>(picture.stride()),
                  pictureImageFormat(picture));
}

// A copy of any image as a picture of 24 or 32 bits per pixel.
inline Picture pictureFromImage(const QImage& image, int bitsPerPixel = 32)
{
    Picture picture(image.width(), image.height(), bitsPerPixel);
    if (picture.empty())
        return picture;
    const QImage source = image.convertToFormat(pictureImageFormat(picture));
    const auto rowBytes = static_cast<std::size_t>(picture.width()) * picture.bytesPerPixel();
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(picture.row(y), source.constScanLine(y), rowBytes);
    if (bitsPerPixel == 32)  // the unused byte stays zero, as in a DIB
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.row(y)[4 * x + 3] = 0;
    return picture;
}

}  // namespace tesselino
