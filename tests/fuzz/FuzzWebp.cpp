// WebP through libwebp: any bytes give a picture inside the box or a message.
#include "platform/WebpFile.h"
#include "tests/fuzz/PictureChecks.h"

using namespace tesselino;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckPictureResult(DecodeWebp({data, size}, kFuzzFit));
    return 0;
}
