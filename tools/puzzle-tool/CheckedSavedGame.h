#pragma once
// A saved game file read, split into its blocks and judged as far as that
// can be done without the motif.
#include <string>

#include "game/persistence/SavedGameCheck.h"
#include "game/persistence/SavedGameFile.h"
#include "platform/FileBytes.h"
#include "platform/Problem.h"

namespace tesselino::tool {

// The message names the file and what is wrong with it.
inline Result<SavedGameFile> ReadCheckedSavedGame(const std::string& path)
{
    const auto bytes = TRY(ReadFileBytes(path));
    SavedGameFile game = TRY(WithContext(ParseSavedGame(bytes), path));
    TRY(WithContext(CheckSavedGame(game), path));
    return game;
}

}  // namespace tesselino::tool
