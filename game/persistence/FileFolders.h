#pragma once
// The folders the file dialogs start in, one for each kind of file: the
// folder last used for that kind (kept in the settings) while it exists,
// otherwise the player's pictures folder for pictures and
// $XDG_DOCUMENTS_DIR/Tesselino for saved games and exports. Never the
// program's folder, which the player may not be able to write.
#include <string>

namespace tesselino {

enum class FileKind { Pictures, Games, Exports };

// The setting that keeps the last folder of a kind ("spielladenpath" for games).
const char* FolderSettingName(FileKind kind);

// The folder of a kind before any was used: the pictures folder (home when
// it is missing), or Tesselino in the documents folder, with no trailing '/'.
std::string DefaultFolder(FileKind kind);

// Where a dialog to open a file of this kind starts: the last folder while
// it exists, else the default; a default that is not there yet gives way to
// its parent, then home.
std::string OpenFolder(FileKind kind);

// Where a dialog to save a file of this kind starts: like OpenFolder, but
// the default folder is made (with its parents) so the dialog can show it.
std::string SaveFolder(FileKind kind);

// The saved game written or loaded last, for the empty field to offer;
// empty when there is none or its file has gone.
std::string LastGame();
void RememberLastGame(const std::string& path);

// Remembers the folder of a file chosen for this kind. A failed write of
// the setting only loses the convenience.
void RememberFolderOf(FileKind kind, const std::string& filePath);

}  // namespace tesselino
