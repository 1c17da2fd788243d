#include "setup/core/Installer.h"

#include "platform/FileBytes.h"
#include "setup/core/DesktopEntry.h"
#include "setup/core/PathText.h"
#include "setup/core/ProgramStarter.h"
#include "setup/core/SetupTexts.h"
#include "setup/core/UninstallEntry.h"
#include "setup/core/WizardTexts.h"

#include <cmath>
#include <fstream>
#include <sys/stat.h>
#include <vector>

namespace tesselino::setup {

namespace {

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

Installer::Installer(const Package& package, std::string packagePath, SetupDialogs& dialogs, InstallProgress& progress)
    : package_(package), packagePath_(std::move(packagePath)), dialogs_(dialogs), progress_(progress)
{
}

bool Installer::prepare(const std::string& installFolder, const std::string& programGroup, const SetupPlaces& places)
{
    InstallPlan plan = PlanInstallation(package_, installFolder, programGroup, places);
    if (!plan.refused.empty()) {
        dialogs_.message(texts::kErrorCaption, texts::Refusal(plan.refused.front()), SetupIcon::Error);
        return false;
    }
    installFolderText_ = installFolder;
    plan_ = std::move(plan);
    // An unreadable or foreign file is no earlier installation of ours.
    if (auto bytes = ReadFileBytes(UninstallData::filePath(installFolder), std::size_t{16} << 20)) {
        UninstallData previous = UninstallData::fromFileBytes(std::string(bytes->begin(), bytes->end()));
        if (!previous.lines().empty() && previous.lines().front() == texts::kUninstallHeader1)
            previousData_ = std::move(previous);
    }
    return true;
}

bool Installer::fail(const std::string& path, const std::string& reason)
{
    transaction_.rollback();
    dialogs_.message(texts::kErrorCaption, texts::InstallFailed(path, reason), SetupIcon::Error);
    return false;
}

bool Installer::fail(const std::string& path, const Problem& problem)
{
    return fail(path, texts::SystemErrorPhrase(problem.systemError));
}

void Installer::recordFolders(const std::vector<std::string>& created)
{
    for (const std::string& folder : created)
        uninstallData_.record("ordner", folder);
}

bool Installer::copyFiles()
{
    const int count = static_cast<int>(package_.entries.size());
    progress_.copyStarted(count);
    std::ifstream in(packagePath_, std::ios::binary);
    std::uint64_t packageSize = 0;
    if (in && in.seekg(0, std::ios::end))
        packageSize = static_cast<std::uint64_t>(in.tellg());

    // The folder exists even when no file lands in it: the uninstall data goes there.
    recordFolders(transaction_.createFolders(plan_.installFolder));
    std::vector<std::uint8_t> content;
    for (int n = 1; n <= count; ++n) {
        const PackageEntry& entry = package_.entries[n - 1];
        const std::string& folder = plan_.folders[n - 1];
        const std::string& path = plan_.paths[n - 1];
        recordFolders(transaction_.createFolders(WithTrailingSlash(folder)));

        const int percent = static_cast<int>(std::nearbyint(100.0 * n / count));
        progress_.copyingFile(n, count, percent,
                              "Kopiere Datei " + std::to_string(n) + " von " + std::to_string(count) + "...", path);

        if (!in || std::uint64_t{entry.dataOffset} + entry.dataSize > packageSize)
            return fail(path, texts::kPackageTooShort);
        content.resize(entry.dataSize);
        in.seekg(entry.dataOffset);
        if (!in.read(reinterpret_cast<char*>(content.data()), static_cast<std::streamsize>(content.size())))
            return fail(path, texts::kPackageTooShort);

        uninstallData_.record("dateien", path);
        if (auto staged = transaction_.stage(path, content, FileTransaction::modeFor(content)); !staged)
            return fail(path, staged.error());

        if (progress_.fileCopied() && dialogs_.ask(texts::kSetupCaption, texts::CancelQuestion(package_))) {
            transaction_.rollback();
            cancelled_ = true;
            progress_.copyFinished();
            return false;
        }
    }
    if (auto committed = transaction_.commit(); !committed)
        return fail(transaction_.failedTarget(), committed.error());
    progress_.copyFinished();
    return true;
}

bool Installer::createShortcuts()
{
    progress_.shortcutsStarted();
    for (const PlannedLink& link : plan_.links) {
        if (link.onDesktop && !IsFolder(link.path.substr(0, link.path.rfind('/') + 1))) {
            progress_.shortcutSkipped(link.path);
            continue;
        }
        if (!link.onDesktop)
            recordFolders(transaction_.createFolders(link.path.substr(0, link.path.rfind('/') + 1)));
        uninstallData_.record("dateien", link.path);

        const std::string& target = plan_.paths[link.entry];
        const std::string text =
            DesktopEntryText(LinkDisplayName(link.path), target, ProgramStarter::isProgram(target));
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        // Desktops only launch entries marked executable.
        const mode_t mode = link.onDesktop ? 0755 : 0644;
        Result<void> written = transaction_.stage(link.path, bytes, mode);
        if (written)
            written = transaction_.commit();
        if (!written) {
            progress_.shortcutsFinished();
            return fail(link.path, written.error());
        }
        progress_.shortcutCreated(link.path);
    }
    transaction_.finish();
    progress_.shortcutsFinished();
    return true;
}

void Installer::recordPackage()
{
    uninstallData_.mergePrevious(previousData_);
    uninstallData_.record("paketname", package_.displayName());
    uninstallData_.record("programmordner", installFolderText_);
    if (!package_.registryText.empty())
        uninstallData_.record("registry", package_.registryText);
    uninstallData_.record("registry", std::string(texts::kUninstallKeyRecord) + "\\" + package_.programName);
}

std::string Installer::uninstallString() const
{
    return plan_.installFolder + texts::kUninstallProgram;
}

bool Installer::writeUninstallEntry()
{
    if (auto written = setup::WriteUninstallEntry(package_.programName, package_.displayName(), uninstallString());
        !written) {
        dialogs_.message(texts::kRegistryFailureCaption, texts::kRegistryFailure, SetupIcon::Error);
        return false;
    }
    return true;
}

bool Installer::saveUninstallData()
{
    if (auto saved = uninstallData_.save(installFolderText_); !saved) {
        const std::string reason = saved.error().kind == Problem::Kind::Failed
                                       ? texts::SystemErrorPhrase(saved.error().systemError)
                                       : std::string(texts::kNotStorable);
        dialogs_.message(texts::kErrorCaption,
                         texts::UninstallDataFailed(UninstallData::filePath(installFolderText_), reason),
                         SetupIcon::Error);
        return false;
    }
    return true;
}

void Installer::startProgram()
{
    if (package_.runFlag && package_.runFileIndex >= 1 && package_.runFileIndex <= plan_.paths.size())
        ProgramStarter::start(plan_.paths[package_.runFileIndex - 1]);
}

}  // namespace tesselino::setup
