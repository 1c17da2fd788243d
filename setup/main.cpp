// setup: installs the package lying beside it.
#include "setup/core/SilentSetup.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::filesystem::path programFolder()
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << tesselino::setup::SetupUsage;
        return 0;
    }
    if (!args.empty())
        return tesselino::setup::runSilentSetup(args, programFolder(), std::cout, std::cerr);
    std::cerr << "setup: the wizard windows are not built yet; use --silent\n";
    return 1;
}
