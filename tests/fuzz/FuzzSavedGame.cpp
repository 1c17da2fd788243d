// Saved game loading: any bytes are split into blocks or refused with a
// message; blocks that pass are judged, their pictures read, and the game
// is written back to the same blocks.
#include "game/persistence/SavedGameCheck.h"
#include "game/persistence/SavedGameFile.h"
#include "platform/BitmapFile.h"
#include "tests/fuzz/FuzzCheck.h"

using namespace tesselino;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto game = ParseSavedGame({data, size});
    if (!game) {
        FUZZ_CHECK(!game.error().empty());
        return 0;
    }
    const auto bytes = SerializeSavedGame(*game);
    auto again = ParseSavedGame(bytes);
    FUZZ_CHECK(again && SerializeSavedGame(*again) == bytes);

    for (const auto* picture : {&game->Preview, &game->Motif}) {
        if (picture->empty())
            continue;
        auto read = ReadBitmap(*picture);
        FUZZ_CHECK(read || !read.error().empty());
    }
    auto checked = CheckSavedGame(*game);
    if (!checked) {
        FUZZ_CHECK(!checked.error().empty());
        return 0;
    }
    auto grid = CheckSavedGameGrid(*game, game->Header.MotifWidth, game->Header.MotifHeight);
    FUZZ_CHECK(grid || !grid.error().empty());
    return 0;
}
