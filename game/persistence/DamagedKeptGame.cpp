/*
 * Moves unreadable files out of the way without overwriting anything, and clears leftover
 * temporary files. MoveFileAside tries the names nameFor gives, numbered from 1, until a rename
 * succeeds. The kept-game helpers feed it a KeptGamePlace's damaged or waiting names, and
 * TodayForFileName supplies the date those names carry.
 */
#include "game/persistence/DamagedKeptGame.h"

#include "game/persistence/ViewState.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace tesselino {

std::string TodayForFileName()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[16];
    // "%Y-%m-%d" takes ten characters plus the terminator, within the 16-byte buffer.
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

Result<std::string> MoveFileAside(const std::string& from, const std::function<std::string(int n)>& nameFor)
{
    for (int n = 1; n < 1000; ++n) {
        const std::string to = nameFor(n);
        // RENAME_NOREPLACE makes the rename fail with EEXIST instead of replacing an existing
        // file, so finding a free name and moving there happen in one step.
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
            return to;
        // Only an occupied name moves on to the next number; any other error ends the attempt.
        // After 999 occupied names it gives up.
        if (errno != EEXIST)
            return SystemFail("cannot move \"" + from + "\" aside", errno);
    }
    return Fail("no free name to move \"" + from + "\" aside");
}

Result<std::string> MoveDamagedKeptGameAside(const KeptGamePlace& place, const std::string& date)
{
    return MoveFileAside(place.gamePath(), [&](int n) { return place.damagedPath(date, n); });
}

Result<std::string> MoveWaitingKeptGameAside(const KeptGamePlace& place, const std::string& date)
{
    return MoveFileAside(place.gamePath(), [&](int n) { return place.waitingPath(date, n); });
}

void RemoveUnfinishedWrites(const KeptGamePlace& place)
{
    DIR* folder = ::opendir(place.folder().c_str());
    // A folder that cannot be opened, for example one not yet made, leaves nothing to remove.
    if (!folder)
        return;
    // The kept game's and the view's temporary files.
    const std::string prefixes[] = {
        "laufendes-spiel.ppl.tmp",
        std::filesystem::path(ViewStatePath(place.gamePath())).filename().string() + ".tmp",
    };
    // A name is removed only when it is exactly six characters longer than one of the prefixes.
    // Other names that start with a prefix stay.
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        for (const std::string& prefix : prefixes)
            if (name.compare(0, prefix.size(), prefix) == 0 && name.size() == prefix.size() + 6)
                ::unlink((place.folder() + "/" + name).c_str());
    }
    ::closedir(folder);
}

}  // namespace tesselino
