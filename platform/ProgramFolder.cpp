#include "platform/ProgramFolder.h"

#include <cstdlib>
#include <filesystem>

namespace tesselino {

namespace {

std::string& Override()
{
    static std::string folder;
    return folder;
}

std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

}  // namespace

std::string ProgramFolder()
{
    if (!Override().empty())
        return WithSlash(Override());
    if (const char* env = std::getenv("TESSELINO_PROGRAM_FOLDER"); env && *env)
        return WithSlash(env);
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "./";
    return WithSlash(exe.parent_path().string());
}

void SetProgramFolder(std::string folder)
{
    Override() = std::move(folder);
}

}  // namespace tesselino
