#pragma once
// What mvuninstall does, windows or not: read the records beside it, make
// sure this user may remove them, ask, remove, and say how it went. The
// question and the closing message go through the dialogs (message boxes, or
// the console); one line per removed item goes to out.
#include "setup/core/SetupDialogs.h"
#include "setup/core/SetupPlaces.h"

#include <filesystem>
#include <ostream>

namespace tesselino::setup {

enum UninstallExit { UninstallRemoved = 0, UninstallIncomplete = 1, UninstallRefused = 2 };

// confirmed: do not ask first (--yes).
int RunUninstallCommand(const std::filesystem::path& folder, const SetupPlaces& places, bool confirmed,
                        SetupDialogs& dialogs, std::ostream& out);

}  // namespace tesselino::setup
