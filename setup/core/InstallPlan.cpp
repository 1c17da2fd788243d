#include "setup/core/InstallPlan.h"

#include "setup/core/PackageText.h"
#include "setup/core/PathText.h"

#include <sys/stat.h>

namespace tesselino::setup {

namespace {

// Every existing folder between base (ending in '/') and path that is a
// symbolic link; a write through it would land outside base.
void refuseLinkedFolders(const std::string& base, const std::string& path, std::vector<RefusedText>& refused)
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

std::string defaultInstallFolder(const Package& package, const SetupPlaces& places)
{
    return withTrailingSlash(withTrailingSlash(places.programFilesFolder) + withSlashes(package.installFolder));
}

std::string destinationFolder(const std::string& installFolder, const PackageEntry& entry)
{
    std::string folder = withTrailingSlash(withSlashes(installFolder));
    if (entry.useSubfolder && !entry.ignoreSubfolder)
        folder += withSlashes(trimSubfolder(entry.subfolder));
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string desktopFileName(const std::string& linkName)
{
    if (endsWithNoCase(linkName, ".lnk"))
        return linkName.substr(0, linkName.size() - 4) + ".desktop";
    if (endsWithNoCase(linkName, ".desktop"))
        return linkName;
    return linkName + ".desktop";
}

InstallPlan planInstallation(const Package& package, const std::string& installFolder, const std::string& programGroup,
                             const SetupPlaces& places)
{
    InstallPlan plan;
    plan.installFolder = withTrailingSlash(withSlashes(installFolder));
    plan.refused = refusedInstallFolder(installFolder);
    for (RefusedText& refused : refusedProgramGroup(programGroup))
        plan.refused.push_back(std::move(refused));
    for (RefusedText& refused : refusedTexts(package))
        plan.refused.push_back(std::move(refused));
    if (!plan.refused.empty())
        return plan;

    const std::string group = trimSeparators(withSlashes(programGroup));
    const std::string rest = trimSeparators(withSlashes(package.groupRest()));
    const std::string startMenu = withTrailingSlash(places.startMenuFolder);
    for (std::size_t i = 0; i < package.entries.size(); ++i) {
        const PackageEntry& entry = package.entries[i];
        plan.folders.push_back(destinationFolder(installFolder, entry));
        plan.paths.push_back(plan.folders.back() + "/" + entry.fileName);
        refuseLinkedFolders(plan.installFolder, plan.paths.back(), plan.refused);

        if (entry.startMenuLink) {
            std::string path = startMenu;
            for (const std::string& part : {group, rest}) {
                if (!part.empty())
                    path += part + "/";
            }
            path += desktopFileName(trimSeparators(withSlashes(entry.startMenuLinkName)));
            refuseLinkedFolders(startMenu, path, plan.refused);
            plan.links.push_back({path, i, false});
        }
        if (entry.desktopLink)
            plan.links.push_back(
                {withTrailingSlash(places.desktopFolder) + desktopFileName(entry.desktopLinkName), i, true});
    }

    // Every path recorded in the uninstall data must survive its Windows-1252 form.
    for (const std::string& path : plan.paths) {
        if (!toPackageText(path))
            plan.refused.push_back({TextField::Destination, TextFault::NotStorable, path});
    }
    for (const PlannedLink& link : plan.links) {
        if (!toPackageText(link.path))
            plan.refused.push_back({TextField::Destination, TextFault::NotStorable, link.path});
    }
    return plan;
}

}  // namespace tesselino::setup
