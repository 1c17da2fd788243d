/*
 * Places the kept game's folder under the XDG state base and builds the names for moving its file
 * aside. The damaged and waiting names share one pattern and differ only in the kind word.
 */
#include "game/persistence/KeptGamePlace.h"

#include "platform/UserFolders.h"

#include <cstdlib>

namespace tesselino {

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

KeptGamePlace KeptGamePlace::FromEnvironment()
{
    std::string base = Environment("XDG_STATE_HOME");
    // An empty or relative XDG_STATE_HOME is ignored, and HOME's .local/state is used instead.
    if (base.empty() || base.front() != '/')
        base = Environment("HOME") + "/.local/state";
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return KeptGamePlace(base + "/tesselino");
}

KeptGamePlace::KeptGamePlace(std::string folder) : folder_(std::move(folder))
{
}

namespace {

std::string AsidePath(const std::string& folder, const char* kind, const std::string& date, int n)
{
    // For n = 1 no number is added ("laufendes-spiel.defekt-<date>.ppl"); n = 3 gives
    // "...-<date>-3.ppl".
    return folder + "/laufendes-spiel." + kind + "-" + date + (n > 1 ? "-" + std::to_string(n) : "") + ".ppl";
}

}  // namespace

std::string KeptGamePlace::damagedPath(const std::string& date, int n) const
{
    return AsidePath(folder_, "defekt", date, n);
}

std::string KeptGamePlace::waitingPath(const std::string& date, int n) const
{
    return AsidePath(folder_, "wartet", date, n);
}

Result<void> KeptGamePlace::MakeFolder() const
{
    // The game's own folder private to the player.
    return MakeFolders(folder_, 0700);
}

}  // namespace tesselino
