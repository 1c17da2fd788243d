#pragma once
// The program-wide values the options dialog edits, apart from the dialog.
#include <cstdint>
#include <string>

namespace tesselino {

// The program's values the dialog edits; colours are Windows colour values.
struct GameOptions {
    std::string backgroundPath;
    std::uint32_t gridColour1 = 0;
    std::uint32_t gridColour2 = 0;
    int snapTolerance = 25;
    std::string helpFormat;
};

// What "OK" changed, so the window rebuilds only that.
struct OptionsChange {
    bool accepted = false;
    bool storeColours = false;
    bool background = false;
};

}  // namespace tesselino
