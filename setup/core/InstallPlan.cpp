#include "setup/core/InstallPlan.h"

#include "setup/core/PackageText.h"
#include "setup/core/PathText.h"

#include <sys/stat.h>

namespace tesselino::setup {

namespace {

// Every existing folder between base (ending in '/') and path that is a
// symbolic link; a write through it would land outside base.
void RefuseLinkedFolders(const std::string& base, const std::string& path, std::vector<RefusedText>& refused)
{
    if (!path.starts_with(base))
        return;
    for (std::size_t slash = path.find('/', base.size()); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (prefix.size() < base.size() || prefix.ends_with("/"))
            continue;
        struct stat info {};
        if (::lstat(prefix.c_str(), &info) != 0)
            return;  // missing: nothing deeper exists either
        if (S_ISLNK(info.st_mode)) {
            refused.push_back({TextField::ExistingFolder, TextFault::SymbolicLink, prefix});
            return;
        }
    }
}

}  // namespace

std::string DefaultInstallFolder(const Package& package, const SetupPlaces& places)
{
    return WithTrailingSlash(WithTrailingSlash(places.programFilesFolder) + WithSlashes(package.installFolder));
}

std::string DestinationFolder(const std::string& installFolder, const PackageEntry& entry)
{
    std::string folder = WithTrailingSlash(WithSlashes(installFolder));
    if (entry.useSubfolder && !entry.ignoreSubfolder)
        folder += WithSlashes(TrimSubfolder(entry.subfolder));
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string DesktopFileName(const std::string& linkName)
{
    if (EndsWithNoCase(linkName, ".lnk"))
        return linkName.substr(0, linkName.size() - 4) + ".desktop";
    if (EndsWithNoCase(linkName, ".desktop"))
        return linkName;
    return linkName + ".desktop";
}

InstallPlan PlanInstallation(const Package& package, const std::string& installFolder, const std::string& programGroup,
                             const SetupPlaces& places)
{
    InstallPlan plan;
    plan.installFolder = WithTrailingSlash(WithSlashes(installFolder));
    plan.refused = RefusedInstallFolder(installFolder);
    for (RefusedText& refused : RefusedProgramGroup(programGroup))
        plan.refused.push_back(std::move(refused));
    for (RefusedText& refused : RefusedTexts(package))
        plan.refused.push_back(std::move(refused));
    if (!plan.refused.empty())
        return plan;

    const std::string group = TrimSeparators(WithSlashes(programGroup));
    const std::string rest = TrimSeparators(WithSlashes(package.groupRest()));
    const std::string startMenu = WithTrailingSlash(places.startMenuFolder);
    for (std::size_t i = 0; i < package.entries.size(); ++i) {
        const PackageEntry& entry = package.entries[i];
        plan.folders.push_back(DestinationFolder(installFolder, entry));
        plan.paths.push_back(plan.folders.back() + "/" + entry.fileName);
        RefuseLinkedFolders(plan.installFolder, plan.paths.back(), plan.refused);

        if (entry.startMenuLink) {
            std::string path = startMenu;
            for (const std::string& part : {group, rest}) {
                if (!part.empty())
                    path += part + "/";
            }
            path += DesktopFileName(TrimSeparators(WithSlashes(entry.startMenuLinkName)));
            RefuseLinkedFolders(startMenu, path, plan.refused);
            plan.links.push_back({path, i, false});
        }
        if (entry.desktopLink)
            plan.links.push_back(
                {WithTrailingSlash(places.desktopFolder) + DesktopFileName(entry.desktopLinkName), i, true});
    }

    // Every path recorded in the uninstall data must survive its Windows-1252 form.
    for (const std::string& path : plan.paths) {
        if (!ToPackageText(path))
            plan.refused.push_back({TextField::Destination, TextFault::NotStorable, path});
    }
    for (const PlannedLink& link : plan.links) {
        if (!ToPackageText(link.path))
            plan.refused.push_back({TextField::Destination, TextFault::NotStorable, link.path});
    }
    return plan;
}

}  // namespace tesselino::setup
