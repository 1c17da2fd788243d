#pragma once
// What every picture reader promises for any bytes: a problem with a message,
// or a 24-bit picture inside the box with its own size no smaller.
#include "platform/LoadedPicture.h"
#include "platform/Problem.h"
#include "tests/fuzz/FuzzCheck.h"

namespace tesselino {

inline constexpr PictureFit kFuzzFit{160, 120};

inline void CheckPictureResult(const Result<LoadedPicture>& result)
{
    if (!result) {
        FUZZ_CHECK(!result.error().message.empty());
        return;
    }
    const Picture& p = result->picture;
    FUZZ_CHECK(p.bitsPerPixel() == 24);
    FUZZ_CHECK(p.width() >= 1 && p.height() >= 1);
    FUZZ_CHECK(p.width() <= kFuzzFit.maxWidth && p.height() <= kFuzzFit.maxHeight);
    FUZZ_CHECK(result->original.width >= p.width() && result->original.height >= p.height());
}

}  // namespace tesselino
