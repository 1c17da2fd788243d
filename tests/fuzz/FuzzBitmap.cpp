// Windows bitmap reader: any bytes give a picture or a message, and a
// picture read survives being written and read again unchanged.
#include "platform/BitmapFile.h"
#include "tests/fuzz/FuzzCheck.h"

using namespace tesselino;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto picture = ReadBitmap({data, size});
    if (!picture) {
        FUZZ_CHECK(!picture.error().message.empty());
        return 0;
    }
    FUZZ_CHECK(picture->bitsPerPixel() == 24 || picture->bitsPerPixel() == 32);
    const auto again = ReadBitmap(WriteBitmap(*picture, picture->bitsPerPixel()));
    FUZZ_CHECK(again && *again == *picture);
    return 0;
}
