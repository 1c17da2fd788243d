#include "game/persistence/KeptGamePlace.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace tesselino {

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

Result<void> MakeOneFolder(const std::string& path, mode_t mode)
{
    if (::mkdir(path.c_str(), mode) == 0)
        return {};
    const int error = errno;
    struct stat info {};
    if (error == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return {};
    if (error == EEXIST)
        return Fail("\"" + path + "\" is no folder", Problem::Kind::InvalidInput, ENOTDIR);
    return SystemFail("cannot make the folder \"" + path + "\"", error);
}

}  // namespace

KeptGamePlace KeptGamePlace::FromEnvironment()
{
    std::string base = Environment("XDG_STATE_HOME");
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
    // Parents as the user's umask makes them; the game's own folder private.
    for (std::size_t slash = folder_.find('/', 1); slash != std::string::npos; slash = folder_.find('/', slash + 1))
        TRY(MakeOneFolder(folder_.substr(0, slash), 0777));

    return MakeOneFolder(folder_, 0700);
}

}  // namespace tesselino
