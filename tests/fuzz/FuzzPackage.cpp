// Package reader: any file gives a package description or a message, and a
// description that reads is either planned into places inside the install
// folder or refused with a message.
#include "setup/core/InstallPlan.h"
#include "setup/core/PackageReader.h"
#include "tests/fuzz/FuzzCheck.h"

#include <filesystem>

using namespace tesselino;
using namespace tesselino::setup;

namespace {

// True when path, with "." and ".." worked out, lies strictly inside folder.
bool Below(const std::string& path, const std::string& folder)
{
    const std::string p = std::filesystem::path(path).lexically_normal().string();
    std::string f = std::filesystem::path(folder).lexically_normal().string();
    if (f.empty() || f.back() != '/')
        f += '/';
    return p.size() > f.size() && p.compare(0, f.size(), f) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::InputFile file;
    file.write(data, size);
    // Only that it returns; a short file has no tag.
    if (!ReadPackageTag(file.path())) {}
    auto package = ReadPackage(file.path());
    if (!package) {
        FUZZ_CHECK(!package.error().message.empty());
        return 0;
    }
    FUZZ_CHECK(package->entries.size() <= 100);
    for (const auto& entry : package->entries)
        FUZZ_CHECK(std::uint64_t{entry.dataOffset} + entry.dataSize <= size);

    SetupPlaces places;
    places.programFilesFolder = "/opt";
    places.startMenuFolder = "/menu";
    places.desktopFolder = "/desktop";
    const std::string folder = DefaultInstallFolder(*package, places);
    const InstallPlan plan = PlanInstallation(*package, folder, package->defaultProgramGroup(), places);
    if (!plan.refused.empty())
        return 0;
    FUZZ_CHECK(plan.paths.size() == package->entries.size());
    // Nothing that is planned can break a line of the uninstall data.
    for (const auto& path : plan.paths)
        FUZZ_CHECK(Below(path, plan.installFolder) && Below(path, places.programFilesFolder) &&
                   path.find_first_of("\r\n") == std::string::npos);
    for (const auto& link : plan.links)
        FUZZ_CHECK(Below(link.path, link.onDesktop ? places.desktopFolder : places.startMenuFolder) &&
                   link.path.find_first_of("\r\n") == std::string::npos);
    return 0;
}
