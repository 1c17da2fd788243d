// JPEG decoding through libjpeg: any bytes give a picture or a message (never
// an exit), and a picture decoded can be encoded and decoded again at its size.
#include "platform/JpegFile.h"
#include "tests/fuzz/FuzzCheck.h"

using namespace tesselino;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto picture = DecodeJpeg({data, size});
    if (!picture) {
        FUZZ_CHECK(!picture.error().empty());
        return 0;
    }
    FUZZ_CHECK(picture->bitsPerPixel() == 24);
    if (picture->empty())
        return 0;
    auto encoded = EncodeJpeg(*picture, 75);
    FUZZ_CHECK(encoded.has_value());
    auto again = DecodeJpeg(*encoded);
    FUZZ_CHECK(again && again->width() == picture->width() && again->height() == picture->height());
    return 0;
}
