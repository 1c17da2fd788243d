#pragma once
// The program folder: where the game's data files lie (shapes file, default
// motif, background, help), with a trailing '/'.
//
// Where it comes from, first match wins: a folder given to SetProgramFolder
// (tests); the environment variable TESSELINO_PROGRAM_FOLDER (running a build
// against data elsewhere); the folder of /proc/self/exe when the data lies
// beside it (the build, a copy installed by setup); the installed data folder
// share/tesselino/ beside the executable's bin/ (a package).
#include <string>

namespace tesselino {

std::string ProgramFolder();

// Whether the player must leave the program folder alone: the data of an
// installed package, or a folder the player may not write. What the player
// changes then goes to their own folders instead.
bool ProgramFolderIsShared();

// An empty folder removes the override.
void SetProgramFolder(std::string folder, bool shared = false);

// The program folder for an executable lying in exeFolder, and whether it is
// the installed data folder. dataFromBin is the data folder relative to the
// executable's folder ("../share/tesselino").
struct LocatedProgramFolder {
    std::string folder;  // with a trailing '/'
    bool installed = false;
};
LocatedProgramFolder LocateProgramFolder(const std::string& exeFolder, const std::string& dataFromBin);

}  // namespace tesselino
