// What the load dialog reads of each file it lists: the header with its
// texts, and the preview picture. Any file gives them or a message (or an
// empty preview).
#include "game/persistence/LoadGameFromFile.h"
#include "tests/fuzz/FuzzCheck.h"

using namespace tesselino;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::InputFile file;
    file.write(data, size);
    auto header = ReadSavedGameHeader(file.path());
    if (!header) {
        FUZZ_CHECK(!header.error().message.empty());
    } else {
        const std::string texts =
            HeaderText(header->PlayerName) + HeaderText(header->Comment) + HeaderText(header->MotifPath);
        FUZZ_CHECK(texts.size() <= 3 * (64 + 64 + 255));
    }
    const Picture preview = ReadSavedGamePreview(file.path());
    FUZZ_CHECK(preview.empty() || (header && header->PreviewIncluded));
    return 0;
}
