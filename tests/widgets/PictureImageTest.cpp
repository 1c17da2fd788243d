/*
 * Checks both ways between a Picture and a QImage. pictureImage must wrap the picture's own pixel
 * buffer as a QImage, with no copy, for 24-bit and 32-bit pictures alike. pictureFromImage must
 * copy a QImage into a new Picture of the requested depth. The first test writes through each side
 * and reads through the other to show they share memory.
 */
#include "widgets/PictureImage.h"

#include "WidgetTest.h"

#include <QPainter>

using tesselino::Picture;
using namespace tesselino::test;

namespace {

class PictureImageTest : public WidgetTest {};

TEST_F(PictureImageTest, WrapsThePictureBytesWithoutACopy)
{
    for (int bits : {24, 32}) {
        // At 24 bits, five pixels take 15 bytes, so a padded row is 16 bytes long; the
        // bytesPerLine check below catches a wrapper that assumes unpadded rows.
        Picture picture(5, 3, bits);  // odd width: rows padded to 4 bytes
        picture.setPixel(4, 2, 0x123456);
        QImage image = tesselino::pictureImage(picture);
        EXPECT_EQ(image.format(), bits == 32 ? QImage::Format_RGB32 : QImage::Format_BGR888);
        EXPECT_EQ(image.constBits(), picture.data());
        EXPECT_EQ(image.bytesPerLine(), picture.stride());
        EXPECT_EQ(rgbAt(image, 4, 2), 0x123456u);
        // The painter writes into the QImage, and the picture's pixel then reads the new colour,
        // which holds only if both use the same bytes.
        QPainter painter(&image);
        painter.fillRect(1, 1, 1, 1, QColor(0xAB, 0xCD, 0xEF));
        painter.end();
        EXPECT_EQ(picture.pixel(1, 1), 0xABCDEFu) << bits;
    }
    const Picture constant(2, 2, 24);
    const QImage view = tesselino::pictureImage(constant);
    EXPECT_EQ(view.constBits(), constant.data());
    // A default-constructed Picture yields a null image, not a view of an empty buffer.
    EXPECT_TRUE(tesselino::pictureImage(Picture()).isNull());
}

TEST_F(PictureImageTest, CopiesAnImageIntoAPicture)
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, 40));
    image.setPixel(2, 1, qRgba(200, 100, 50, 255));
    for (int bits : {24, 32}) {
        const Picture picture = tesselino::pictureFromImage(image, bits);
        EXPECT_EQ(picture.bitsPerPixel(), bits);
        EXPECT_EQ(picture.width(), 3);
        // 0xC86432 is (200, 100, 50) packed as red, green, blue; the alpha of 255 does not appear
        // in the picture's pixel.
        EXPECT_EQ(picture.pixel(2, 1), 0xC86432u);
        if (bits == 32) {
            EXPECT_EQ(picture.row(0)[3], 0);  // the unused byte stays zero
        }
    }
}

}  // namespace
