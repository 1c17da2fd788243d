/*
 * Finds the folder holding the game's data and decides whether the player may change it.
 * ProgramFolder and ProgramFolderIsShared check the same sources in the same order: the override
 * set by SetProgramFolder, then the TESSELINO_PROGRAM_FOLDER environment variable, then the
 * running executable found through /proc/self/exe. LocateProgramFolder prefers the executable's
 * own folder when the marker file lies there, then the data folder relative to it, then falls back
 * to the executable's folder. Nothing is cached, so each call reads the override, the environment
 * and the link anew.
 */
#include "platform/ProgramFolder.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#ifndef TESSELINO_DATA_FROM_BIN
// Relative to the executable's folder; a build may define another path before this point.
#define TESSELINO_DATA_FROM_BIN "../share/tesselino"
#endif

namespace tesselino {

namespace {

// An empty folder means no override is active, and shared is then ignored.
struct Override {
    std::string folder;
    bool shared = false;
};

Override& TheOverride()
{
    static Override value;
    return value;
}

// Ensures exactly one trailing '/' is present so callers can append file names: "data" becomes
// "data/", "data/" stays, and an empty string becomes "/".
std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

bool PlayerMayWrite(const std::string& folder)
{
    // access() tests with the real user and group IDs; any failure, a missing folder included,
    // counts as not writable.
    return ::access(folder.c_str(), W_OK) == 0;
}

LocatedProgramFolder FromExecutable()
{
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the current directory is used and counts as not installed.
    if (error)
        return {"./", false};
    return LocateProgramFolder(exe.parent_path().string(), TESSELINO_DATA_FROM_BIN);
}

}  // namespace

LocatedProgramFolder LocateProgramFolder(const std::string& exeFolder, const std::string& dataFromBin)
{
    namespace fs = std::filesystem;
    const std::string beside = WithSlash(exeFolder);
    std::error_code error;
    // Data beside the program wins: the build and a setup install keep it there.
    if (fs::is_regular_file(fs::path(beside) / "puzzleteile.puz", error))
        return {beside, false};
    // Example: exeFolder "/usr/bin" with "../share/tesselino" normalizes to
    // "/usr/share/tesselino".
    const fs::path installed = (fs::path(beside) / dataFromBin).lexically_normal();
    if (fs::is_directory(installed, error))
        return {WithSlash(installed.string()), true};
    return {beside, false};
}

std::string ProgramFolder()
{
    if (!TheOverride().folder.empty())
        return WithSlash(TheOverride().folder);
    // An empty variable counts as unset.
    if (const char* env = std::getenv("TESSELINO_PROGRAM_FOLDER"); env && *env)
        return WithSlash(env);
    return FromExecutable().folder;
}

bool ProgramFolderIsShared()
{
    if (!TheOverride().folder.empty())
        return TheOverride().shared;
    if (const char* env = std::getenv("TESSELINO_PROGRAM_FOLDER"); env && *env)
        return !PlayerMayWrite(env);
    // Even root leaves a package's files to the package manager.
    const LocatedProgramFolder located = FromExecutable();
    return located.installed || !PlayerMayWrite(located.folder);
}

void SetProgramFolder(std::string folder, bool shared)
{
    TheOverride() = {std::move(folder), shared};
}

}  // namespace tesselino
