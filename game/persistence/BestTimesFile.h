#pragma once
// Where the best times live, ${XDG_DATA_HOME:-~/.local/share}/tesselino/
// bestzeiten.txt, and reading and writing that file. A file that cannot be
// understood is never deleted: it is renamed bestzeiten.defekt-DATUM.txt
// beside it and the times start anew.
#include <string>

#include "game/persistence/BestTimes.h"
#include "platform/Problem.h"

namespace tesselino {

// The file's path for the player running the program.
std::string BestTimesPath();

struct ReadBestTimesResult {
    BestTimes Times;
    std::string MovedAside;  // where a damaged file went; empty when none was
};

// No file is an empty list. A damaged file is moved aside (under the first
// free name of today) and gives an empty list; only a file that can be
// neither read nor moved fails.
Result<ReadBestTimesResult> ReadBestTimes(const std::string& path);

// Replaces the file in one step (temporary file and rename), making its folder.
Result<void> WriteBestTimes(const std::string& path, const BestTimes& times);

}  // namespace tesselino
