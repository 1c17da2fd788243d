/*
 * Turns a package and the chosen folders into an install plan. Once the folder, group and package
 * texts pass their checks, it lays out each entry's destination folder and path. It then adds the
 * start menu and desktop links as desktop entry files, plus an uninstaller link when one is found.
 * Existing symbolic-link folders on the way and paths with no Windows-1252 form are added as
 * refusals after the layout, so callers must check refused even when paths were filled in.
 */
#include "setup/core/InstallPlan.h"

#include "setup/core/PackageText.h"
#include "setup/core/PathText.h"
#include "setup/core/SetupTexts.h"

#include <sys/stat.h>

namespace tesselino::setup {

namespace {

// Every existing folder between base (ending in '/') and path that is a
// symbolic link; a write through it would land outside base.
void RefuseLinkedFolders(const std::string& base, const std::string& path, std::vector<RefusedText>& refused)
{
    if (!path.starts_with(base))
        return;
    // Only folders below base are checked, outermost first; the last part of path, the file
    // itself, is never checked.
    for (std::size_t slash = path.find('/', base.size()); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        // The prefix has no trailing '/', so lstat looks at a link itself rather than at what it
        // points to.
        const std::string prefix = path.substr(0, slash);
        // A doubled slash yields a prefix ending in '/', which repeats the folder checked just
        // before.
        if (prefix.size() < base.size() || prefix.ends_with("/"))
            continue;
        struct stat info {};
        if (::lstat(prefix.c_str(), &info) != 0)
            return;  // missing: nothing deeper exists either
        if (S_ISLNK(info.st_mode)) {
            // Only the first link on a path is reported.
            refused.push_back({TextField::ExistingFolder, TextFault::SymbolicLink, prefix});
            return;
        }
    }
}

}  // namespace

namespace {

// Texts with ".." are refused before a plan is made; the fallback only keeps
// this total.
std::string Normal(const std::string& path)
{
    return NormalPath(path).value_or(WithSlashes(path));
}

constexpr std::size_t kMaxFileName = 255;

// The uninstaller: a file of the install folder itself with one of its names.
std::optional<std::size_t> FindUninstaller(const Package& package, const InstallPlan& plan)
{
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < package.entries.size(); ++i) {
        // Reads plan.folders for every entry, so it can run only after the layout loop; the
        // trailing slash is added because the destination folders lack it.
        if (WithTrailingSlash(plan.folders[i]) != plan.installFolder)
            continue;
        const std::string& name = package.entries[i].fileName;
        // The Linux uninstaller wins at once; otherwise the first entry with the other name is
        // kept.
        if (name == texts::kUninstallProgramLinux)
            return i;
        if (name == texts::kUninstallProgram && !found)
            found = i;
    }
    return found;
}

std::string LinkStem(const std::string& linkName)
{
    if (EndsWithNoCase(linkName, ".lnk"))
        return linkName.substr(0, linkName.size() - 4);
    if (EndsWithNoCase(linkName, ".desktop"))
        return linkName.substr(0, linkName.size() - 8);
    return linkName;
}

}  // namespace

std::string DefaultInstallFolder(const Package& package, const SetupPlaces& places)
{
    return WithTrailingSlash(Normal(WithTrailingSlash(places.programFilesFolder) + package.installFolder));
}

std::string DestinationFolder(const std::string& installFolder, const PackageEntry& entry)
{
    std::string folder = WithTrailingSlash(installFolder);
    // The package's subfolder counts only when it is used and not ignored.
    if (entry.useSubfolder && !entry.ignoreSubfolder)
        folder += TrimSubfolder(entry.subfolder);
    folder = Normal(folder);
    // The trailing '/' is dropped except for the root "/"; paths add it back before the file name.
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string UninstallLinkName(const Package& package)
{
    return package.programName + " entfernen";
}

std::string DesktopFileName(const std::string& linkName)
{
    std::string stem = LinkStem(linkName);
    // 247 bytes leave room for ".desktop" within a 255-byte file name.
    const std::size_t room = kMaxFileName - 8;
    if (stem.size() > room) {
        std::size_t cut = room;
        // Never through the middle of a UTF-8 character.
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80)
            --cut;
        // If byte 247 continues a two-byte character, cut moves back to its lead byte at 246 and
        // the whole character is dropped.
        stem.resize(cut);
    }
    return stem + ".desktop";
}

InstallPlan PlanInstallation(const Package& package, const std::string& installFolder, const std::string& programGroup,
                             const SetupPlaces& places)
{
    InstallPlan plan;
    plan.installFolder = WithTrailingSlash(Normal(installFolder));
    plan.refused = RefusedInstallFolder(installFolder);
    for (RefusedText& refused : RefusedProgramGroup(programGroup))
        plan.refused.push_back(std::move(refused));
    for (RefusedText& refused : RefusedTexts(package))
        plan.refused.push_back(std::move(refused));
    // Any refusal of the texts stops before the layout, so such a plan has no folders, paths or
    // links.
    if (!plan.refused.empty())
        return plan;

    const std::string group = TrimSeparators(Normal(programGroup));
    const std::string rest = TrimSeparators(Normal(package.groupRest()));
    const std::string startMenu = WithTrailingSlash(places.startMenuFolder);
    std::string groupFolder = startMenu;
    // Empty parts add nothing, so no '/' is doubled: group "Games" with an empty rest gives the
    // start menu folder plus "Games/".
    for (const std::string& part : {group, rest}) {
        if (!part.empty())
            groupFolder += part + "/";
    }
    for (std::size_t i = 0; i < package.entries.size(); ++i) {
        const PackageEntry& entry = package.entries[i];
        plan.folders.push_back(DestinationFolder(plan.installFolder, entry));
        plan.paths.push_back(plan.folders.back() + "/" + entry.fileName);
        RefuseLinkedFolders(plan.installFolder, plan.paths.back(), plan.refused);

        if (entry.startMenuLink) {
            std::string path = groupFolder;
            // A link name may contain folders. They stay in the path, while the shown name is the
            // last part without its extension.
            const std::string name = TrimSeparators(Normal(entry.startMenuLinkName));
            path += DesktopFileName(name);
            RefuseLinkedFolders(startMenu, path, plan.refused);
            plan.links.push_back({path, LinkStem(name.substr(name.rfind('/') + 1)), i, false, {}});
        }
        // Desktop links go directly into the desktop folder and are shown under the name without
        // its extension.
        if (entry.desktopLink)
            plan.links.push_back({WithTrailingSlash(places.desktopFolder) + DesktopFileName(entry.desktopLinkName),
                                  LinkStem(entry.desktopLinkName),
                                  i,
                                  true,
                                  {}});
    }
    // Without a terminal an uninstaller is found only through the menu.
    plan.uninstaller = FindUninstaller(package, plan);
    if (plan.uninstaller) {
        const std::string path = groupFolder + DesktopFileName(UninstallLinkName(package));
        RefuseLinkedFolders(startMenu, path, plan.refused);
        // The uninstaller's link goes in the same group and carries kUninstallInWindows, which the
        // other links leave empty.
        plan.links.push_back({path, UninstallLinkName(package), *plan.uninstaller, false, {kUninstallInWindows}});
    }

    // Every path recorded in the uninstall data must survive its Windows-1252 form.
    for (const std::string& path : plan.paths) {
        // Runs after the whole layout, so every path and link, the uninstaller's included, is
        // checked; each failure adds its own NotStorable refusal.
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
