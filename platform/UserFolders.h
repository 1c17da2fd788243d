#pragma once
// The player's folders on a freedesktop system: home, the XDG base folders
// and the user folders of user-dirs.dirs (pictures, documents, desktop,
// downloads). Paths come without a trailing '/'.
#include <string>
#include <string_view>

#include "platform/Problem.h"

namespace tesselino {

// $HOME, or the home folder of the account when it is not set.
std::string HomeFolder();

// An XDG base folder ("XDG_DATA_HOME"): the variable when it holds an
// absolute path, else home + "/" + fallbackBelowHome.
std::string XdgBaseFolder(const char* variable, std::string_view fallbackBelowHome);

// A user folder such as "XDG_PICTURES_DIR" from the text of a user-dirs.dirs
// file ("$HOME/..." or an absolute path); empty when the text names none.
std::string UserDirFromText(std::string_view userDirsText, std::string_view key, const std::string& home);

// A user folder from ${XDG_CONFIG_HOME:-~/.config}/user-dirs.dirs, or
// home + "/" + fallbackBelowHome when that file does not name it.
std::string UserDir(std::string_view key, std::string_view fallbackBelowHome);

// Makes a folder and its missing parents; the parents with the usual rights,
// the folder itself with lastMode (less the umask). A folder already there
// is fine; a file in its place fails (InvalidInput).
Result<void> MakeFolders(const std::string& path, unsigned lastMode = 0777);

}  // namespace tesselino
