#pragma once
// Writes the running game as a saved game file.
#include <string>

#include "game/persistence/SavedGameFile.h"
#include "platform/Problem.h"

namespace tesselino {

class GameState;

// The choices of the save options. Texts are UTF-8; they are stored in
// Windows-1252 and cut to 64 characters.
struct SaveOptions {
    std::string PlayerName;
    std::string Comment;
    bool CommentIncluded = false;
    bool ShowCommentOnLoad = false;
    bool PreviewIncluded = false;
    bool MotifIncluded = false;
};

// Whether a saved game can hold this motif path exactly: in Windows-1252 and
// no longer than its 255-byte field.
bool MotifPathFitsSavedGame(const std::string& path);

// The header and tables of the running game with a copy of its curve table,
// but no pictures; the motif checksum only when the game knows it (else 0).
// Cheap enough to take between two events of the window.
SavedGameFile SavedGameBlocks(const GameState& game, const SaveOptions& options);

// The blocks of the running game, with a copy of its curve table. The motif
// checksum is the one the game came with when it was loaded, otherwise that
// of the motif file now. A motif whose path the file cannot hold is embedded
// whatever the options say, or the game could never find it again.
SavedGameFile SavedGameFromState(const GameState& game, const SaveOptions& options);

// Builds the whole file in memory and replaces the target in one step, so a
// failed write leaves the previous file as it was. Changes nothing in the game.
Result<void> SaveGameToFile(const GameState& game, const SaveOptions& options, const std::string& path);

// The message the player sees when a file cannot be written.
std::string CannotCreateFileMessage(const std::string& path);

}  // namespace tesselino
