// The thumbnailer's whole work on a file the desktop takes for a saved game.
#include "game/persistence/SavedGameThumbnail.h"
#include "platform/EncodePng.h"

#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto thumbnail = tesselino::MakeSavedGameThumbnail(std::span<const std::uint8_t>(data, size), 128);
    if (thumbnail) {
        FUZZ_CHECK(std::max(thumbnail->width(), thumbnail->height()) == 128);
        FUZZ_CHECK(tesselino::EncodePng(*thumbnail).has_value());
    }
    return 0;
}
