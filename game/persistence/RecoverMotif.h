#pragma once
// Finds the motif of a saved game that does not carry it: at its recorded
// path when the file there still has the recorded checksum, otherwise by
// letting the player search for it.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Picture.h"

namespace tesselino {

class UserDialogs;

struct RecoveredMotif {
    Picture Motif;
    std::string Path;  // where it was found
};

// No value when the player gives up. A file with the right checksum that
// cannot be read as a picture counts as not found (or, when chosen, as the
// wrong picture).
std::optional<RecoveredMotif> RecoverMotif(UserDialogs& dialogs, const std::string& motifPath, std::uint32_t checksum);

}  // namespace tesselino
