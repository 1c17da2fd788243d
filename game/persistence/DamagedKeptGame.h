#pragma once
// A kept game that cannot be read is never deleted: it is renamed to
// laufendes-spiel.defekt-DATUM.ppl beside it, where the player can find it.
#include <functional>
#include <string>

#include "game/persistence/KeptGamePlace.h"
#include "platform/Problem.h"

namespace tesselino {

// Today's date as the name wants it ("2026-12-15"), in local time.
std::string TodayForFileName();

// Renames a file to the first name nameFor(1), nameFor(2), ... that is free
// and returns it. Never replaces a file.
Result<std::string> MoveFileAside(const std::string& from, const std::function<std::string(int n)>& nameFor);

// Moves the kept game aside under the first free damaged name of that date
// and returns the new path. Never replaces a file.
Result<std::string> MoveDamagedKeptGameAside(const KeptGamePlace& place, const std::string& date);
// The same for a kept game that waits for its motif, under the waiting name.
Result<std::string> MoveWaitingKeptGameAside(const KeptGamePlace& place, const std::string& date);

// Temporary files of writes that a killed program left half done.
void RemoveUnfinishedWrites(const KeptGamePlace& place);

}  // namespace tesselino
