// The load dialog's look at a saved game: its header and texts from any
// bytes, or a message.
#include "game/persistence/SavedGameFile.h"
#include "tests/fuzz/FuzzCheck.h"

using namespace tesselino;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto header = ParseSavedGameHeader({data, size});
    if (!header) {
        FUZZ_CHECK(!header.error().empty());
        return 0;
    }
    const std::string texts = HeaderText(header->PlayerName) + HeaderText(header->Comment) +
                              HeaderText(header->MotifPath);
    FUZZ_CHECK(texts.size() <= 3 * (64 + 64 + 255));
    return 0;
}
