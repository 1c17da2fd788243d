#pragma once
// The folder of the running program file, with a trailing '/'. Data files
// (shapes file, default motif, background, help) lie there.
//
// Where it comes from, first match wins: a folder given to SetProgramFolder
// (tests); the environment variable TESSELINO_PROGRAM_FOLDER (running a build
// against data elsewhere); the folder of /proc/self/exe.
#include <string>

namespace tesselino {

std::string ProgramFolder();
// An empty folder removes the override.
void SetProgramFolder(std::string folder);

}  // namespace tesselino
