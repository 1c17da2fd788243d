#include "setup/core/Package.h"

#include "setup/core/PathText.h"

namespace tesselino::setup {

std::string Package::displayName() const
{
    return programName + " " + programVersion;
}

std::uint64_t Package::requiredSpace() const
{
    std::uint64_t sum = 0;
    for (const PackageEntry& entry : entries)
        sum += entry.dataSize;
    return sum;
}

namespace {

// The group in the installer's one path form; a group with ".." is refused
// before it is used, so its plain trimmed text serves only for showing.
std::string GroupPath(const std::string& programGroup)
{
    return TrimSeparators(NormalPath(programGroup).value_or(programGroup));
}

}  // namespace

std::string Package::defaultProgramGroup() const
{
    const std::string group = GroupPath(programGroup);
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (IsSeparator(group[i]))
            return group.substr(0, i);
    }
    return group;
}

std::string Package::groupRest() const
{
    const std::string group = GroupPath(programGroup);
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (IsSeparator(group[i]))
            return group.substr(i + 1);
    }
    return group;
}

}  // namespace tesselino::setup
