// Windows bitmap reader: any bytes give a picture or a message, a picture
// read survives being written and read again unchanged, and the row-by-row
// decoder gives the same pixels as the whole-picture reader.
#include "platform/BitmapFile.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/PictureChecks.h"

using namespace tesselino;

namespace {

constexpr std::int64_t kCheckedPixels = std::int64_t{1} << 22;

Picture As24Bits(Picture picture)
{
    picture.convertTo(24);
    return picture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    CheckPictureResult(DecodeBitmap(bytes, kFuzzFit));

    auto picture = ReadBitmap(bytes);
    if (!picture) {
        FUZZ_CHECK(!picture.error().message.empty());
        return 0;
    }
    FUZZ_CHECK(picture->bitsPerPixel() == 24 || picture->bitsPerPixel() == 32);
    // The checks below copy the whole picture several times; a few bytes of
    // run-length data may declare tens of megapixels, and copying those only
    // measures the page faults.
    if (std::int64_t{picture->width()} * picture->height() > kCheckedPixels)
        return 0;
    const auto again = ReadBitmap(WriteBitmap(*picture, picture->bitsPerPixel()));
    FUZZ_CHECK(again && *again == *picture);
    if (!picture->empty()) {
        const auto streamed = DecodeBitmap(bytes, PictureFit{});
        FUZZ_CHECK(streamed && streamed->picture == As24Bits(std::move(*picture)));
    }
    return 0;
}
