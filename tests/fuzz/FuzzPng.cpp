// PNG through libspng: any bytes give a picture inside the box or a message.
#include "platform/PngFile.h"
#include "tests/fuzz/PictureChecks.h"

using namespace tesselino;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckPictureResult(DecodePng({data, size}, kFuzzFit));
    return 0;
}
