// JPEG decoding through libjpeg: any bytes give a picture inside the box or a
// message (never an exit), and a picture decoded at its own size can be
// encoded and decoded again at that size.
#include "platform/JpegFile.h"
#include "tests/fuzz/PictureChecks.h"

using namespace tesselino;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto fitted = DecodeJpeg({data, size}, kFuzzFit);
    CheckPictureResult(fitted);
    // A few hundred bytes may declare tens of megapixels that libjpeg fills
    // in grey; decoding, encoding and decoding those again at full size only
    // measures page faults, so the round trip is for smaller pictures.
    if (fitted && std::int64_t{fitted->original.width} * fitted->original.height > (std::int64_t{1} << 22))
        return 0;
    auto picture = DecodeJpeg({data, size});
    if (!picture)
        return 0;
    auto encoded = EncodeJpeg(picture->picture, 75);
    FUZZ_CHECK(encoded.has_value());
    auto again = DecodeJpeg(*encoded);
    FUZZ_CHECK(again && again->picture.width() == picture->picture.width() &&
               again->picture.height() == picture->picture.height());
    return 0;
}
