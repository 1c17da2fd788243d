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
    auto bytes = ReadFileBytes(path);
    if (!bytes)
        return Fail(bytes.error().message);
    auto game = ParseSavedGame(*bytes);
    if (!game)
        return Fail(path + ": " + game.error().message);
    if (auto ok = CheckSavedGame(*game); !ok)
        return Fail(path + ": " + ok.error().message);
    return game;
}

}  // namespace tesselino::tool
