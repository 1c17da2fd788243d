#pragma once
// The unattended installation:
//   setup --silent [--dir FOLDER] [--group GROUP] [--package NAME] [--run]
// It runs the wizard's actions without windows, with the package's defaults
// where an option is missing, and prints one line per step.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tesselino::setup {

enum SilentExit { SilentInstalled = 0, SilentFailed = 1, SilentBadUsage = 2 };

extern const char* const kSetupUsage;

// args without the program name; packages are looked for in programFolder.
int RunSilentSetup(const std::vector<std::string>& args, const std::filesystem::path& programFolder, std::ostream& out,
                   std::ostream& err);

}  // namespace tesselino::setup
