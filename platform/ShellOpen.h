#pragma once
// Opens a document or web address with the desktop's default handler.
#include <string>

#include "platform/Problem.h"

namespace tesselino {

// Starts the desktop opener (xdg-open, found through PATH) with the address as
// its one argument; no shell is involved, so the address cannot change what
// runs. Waits briefly so that an opener that gives up at once (no handler for
// the address) counts as a failure; an opener still running after that is
// left to run and reaped in the background.
Result<void> ShellOpen(const std::string& address);

}  // namespace tesselino
