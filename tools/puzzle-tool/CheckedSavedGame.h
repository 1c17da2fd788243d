#pragma once
// A saved game file read, split into its blocks and judged as far as that
// can be done without the motif.
#include <expected>
#include <string>

#include "game/persistence/SavedGameCheck.h"
#include "game/persistence/SavedGameFile.h"
#include "platform/FileBytes.h"

namespace tesselino::tool {

// The message names the file and what is wrong with it.
inline std::expected<SavedGameFile, std::string> ReadCheckedSavedGame(const std::string& path)
{
    auto bytes = ReadFileBytes(path);
    if (!bytes)
        return std::unexpected(bytes.error());
    auto game = ParseSavedGame(*bytes);
    if (!game)
        return std::unexpected(path + ": " + game.error());
    if (auto ok = CheckSavedGame(*game); !ok)
        return std::unexpected(path + ": " + ok.error());
    return game;
}

}  // namespace tesselino::tool
