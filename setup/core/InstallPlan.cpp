#include "setup/core/InstallPlan.h"

#include "setup/core/PackageText.h"
#include "setup/core/PathText.h"

namespace tesselino::setup {

namespace {

std::string refused(const std::string& what)
{
    return "Die Installationsdatei ist fehlerhaft: " + what + ".\nEs wurde nichts installiert.";
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Every path recorded in the uninstall data must survive its Windows-1252 form.
bool storable(const std::string& path)
{
    return toPackageText(path).has_value();
}

} // namespace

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
    return linkName;
}

std::optional<std::string> checkInstallFolder(const std::string& installFolder)
{
    // A relative folder would land wherever the installer happened to be started.
    if (trimSubfolder(installFolder).empty() || withSlashes(installFolder).front() != '/')
        return "Der Installations-Ordner " + quoted(installFolder) +
               " ist kein vollständiger Pfad (er muss mit \"/\" beginnen).\nEs wurde nichts installiert.";
    if (!staysInside(installFolder))
        return "Der Installations-Ordner " + quoted(installFolder) +
               " darf kein \"..\" enthalten.\nEs wurde nichts installiert.";
    return std::nullopt;
}

std::optional<std::string> checkProgramGroup(const std::string& programGroup)
{
    if (!staysInside(programGroup))
        return "Die Programmgruppe " + quoted(programGroup) +
               " darf kein \"..\" enthalten.\nEs wurde nichts installiert.";
    return std::nullopt;
}

std::expected<InstallPlan, std::string> planInstallation(const Package& package, const std::string& installFolder,
                                                         const std::string& programGroup,
                                                         const SetupPlaces& places)
{
    InstallPlan plan;
    plan.installFolder = withTrailingSlash(withSlashes(installFolder));
    if (auto problem = checkInstallFolder(installFolder))
        return std::unexpected(*problem);
    if (auto problem = checkProgramGroup(programGroup))
        return std::unexpected(*problem);
    const std::string group = trimSeparators(withSlashes(programGroup));
    const std::string rest = trimSeparators(withSlashes(package.groupRest()));
    if (!staysInside(rest))
        return std::unexpected(refused("die Programmgruppe " + quoted(package.programGroup) + " verlässt das Startmenü"));

    for (std::size_t i = 0; i < package.entries.size(); ++i) {
        const PackageEntry& entry = package.entries[i];
        const std::string number = "Datei " + std::to_string(i + 1);
        if (!isPlainFileName(entry.fileName))
            return std::unexpected(refused(number + " hat den unzulässigen Namen " + quoted(entry.fileName)));
        // Checked as it will be used: the spaces around it go, so ".. " is "..".
        if (entry.useSubfolder && !entry.ignoreSubfolder && !staysInside(trimSubfolder(entry.subfolder)))
            return std::unexpected(refused(number + " soll in den Ordner " + quoted(entry.subfolder) +
                                           " außerhalb des Installations-Ordners"));
        plan.folders.push_back(destinationFolder(installFolder, entry));
        plan.paths.push_back(plan.folders.back() + "/" + entry.fileName);

        if (entry.startMenuLink) {
            const std::string name = trimSeparators(withSlashes(entry.startMenuLinkName));
            if (name.empty() || !staysInside(name))
                return std::unexpected(refused(number + " hat den unzulässigen Startmenü-Namen " +
                                               quoted(entry.startMenuLinkName)));
            std::string path = withTrailingSlash(places.startMenuFolder);
            for (const std::string& part : {group, rest}) {
                if (!part.empty())
                    path += part + "/";
            }
            path += name;
            if (endsWithNoCase(path, ".lnk"))
                path = desktopFileName(path);
            else if (upperAscii(path).find(".LNK") == std::string::npos)
                path += ".desktop";
            plan.links.push_back({path, i, false});
        }
        if (entry.desktopLink) {
            // No folders are made on the desktop, so the name must be a plain one.
            if (!isPlainFileName(entry.desktopLinkName))
                return std::unexpected(refused(number + " hat den unzulässigen Desktop-Namen " +
                                               quoted(entry.desktopLinkName)));
            plan.links.push_back(
                {withTrailingSlash(places.desktopFolder) + desktopFileName(entry.desktopLinkName), i, true});
        }
    }

    for (const std::string& path : plan.paths) {
        if (!storable(path))
            return std::unexpected("Der Pfad " + quoted(path) +
                                   " lässt sich nicht in den Deinstallationsdaten speichern.\n"
                                   "Es wurde nichts installiert.");
    }
    for (const PlannedLink& link : plan.links) {
        if (!storable(link.path))
            return std::unexpected("Der Pfad " + quoted(link.path) +
                                   " lässt sich nicht in den Deinstallationsdaten speichern.\n"
                                   "Es wurde nichts installiert.");
    }
    return plan;
}

} // namespace tesselino::setup
