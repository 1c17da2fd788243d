#pragma once
// What the load dialog's list says of a saved game: running or finished, and
// how much of it lies on the field.
#include <string>

#include "game/persistence/SavedGameFile.h"

namespace tesselino {

struct SavedGameStatus {
    bool Finished = false;  // every piece on the field, all joined into one group
    int PercentLaid = 0;    // pieces on the field, of all, rounded down
};

SavedGameStatus StatusOf(const SavedGameFile& file);
// "fertig", or "laufend (37 %)".
std::string StatusText(const SavedGameStatus& status);

}  // namespace tesselino
