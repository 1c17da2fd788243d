/*
 * Carries out an installation in the wizard's order of steps. prepare builds the plan with
 * PlanInstallation, checks any earlier uninstall data and refuses any destination this product did
 * not make; only then does it set plan_, hive_ and previousData_. copyFiles, createShortcuts and
 * writeRecords all write through the one transaction_ and record what they make in uninstallData_.
 * A failure in these steps goes through fail or a like path, which rolls back transaction_ before
 * showing the message, while refuse only shows a message because nothing has been written yet.
 */
#include "setup/core/Installer.h"

#include "platform/FileBytes.h"
#include "platform/Registry.h"
#include "setup/core/DesktopEntry.h"
#include "setup/core/FreeSpace.h"
#include "setup/core/PathText.h"
#include "setup/core/ProgramStarter.h"
#include "setup/core/SetupTexts.h"
#include "setup/core/UninstallEntry.h"
#include "setup/core/WizardTexts.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <vector>

namespace tesselino::setup {

namespace {

// stat follows symbolic links, so a link to a folder counts as a folder here; createShortcuts uses
// this to tell whether a desktop folder exists.
bool IsFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// lstat does not follow links, so a symbolic link counts as existing even when its target is gone,
// and prepare refuses it like any other file in the way.
bool Exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// The uninstall data of an earlier installation of this product into this
// folder, or nothing when the data in the folder is not that: unreadable,
// not written by us, another product's, or without the registry entry that
// names this folder's uninstaller (a file planted there has none).
std::optional<UninstallData> OwnRecords(const std::string& dataPath, const std::string& installFolder,
                                        const std::string& programName, RegistryHive hive)
{
    // The read is capped at 16 << 20 = 16,777,216 bytes; when no bytes come back, the folder's
    // data is not treated as ours.
    auto bytes = ReadFileBytes(dataPath, std::size_t{16} << 20);
    if (!bytes)
        return std::nullopt;
    UninstallData data = UninstallData::fromFileBytes(std::string(bytes->begin(), bytes->end()));
    // The first line must be the uninstall header, so an empty file, with no lines, is refused as
    // well.
    if (data.lines().empty() || data.lines().front() != texts::kUninstallHeader1)
        return std::nullopt;
    const std::string ownKey = UninstallKeyRecord(hive, programName);
    const auto keys = data.entries("registry");
    // The data must list this product's own key record, the same record that recordPackage writes
    // for every installation.
    if (std::find(keys.begin(), keys.end(), ownKey) == keys.end())
        return std::nullopt;
    auto key = RegistryKey::open(hive, UninstallKeyPath(programName));
    if (!key)
        return std::nullopt;
    auto named = key->readValue("UninstallString");
    // Both levels of the read must hold a value, and the live UninstallString must name the
    // uninstaller in this very folder, so copied data cannot claim a folder.
    if (!named || !named->has_value() || !NamesUninstallerIn(**named, installFolder))
        return std::nullopt;
    return data;
}

}  // namespace

RegistryHive HiveOf(const SetupPlaces& places)
{
    return places.perUser ? RegistryHive::CurrentUser : RegistryHive::LocalMachine;
}

Installer::Installer(const Package& package, std::string packagePath, SetupDialogs& dialogs, InstallProgress& progress)
    : package_(package), packagePath_(std::move(packagePath)), dialogs_(dialogs), progress_(progress)
{
}

bool Installer::refuse(const std::string& text)
{
    dialogs_.message(texts::kErrorCaption, text, SetupIcon::Error);
    return false;
}

bool Installer::prepare(const std::string& installFolder, const std::string& programGroup, const SetupPlaces& places)
{
    InstallPlan plan = PlanInstallation(package_, installFolder, programGroup, places);
    if (!plan.refused.empty())
        return refuse(texts::Refusal(plan.refused.front()));

    const std::string dataPath = plan.installFolder + texts::kUninstallFileName;
    UninstallData previous;
    // With no data file, previous stays empty, so ours is empty and any file already at a target
    // is refused.
    if (Exists(dataPath)) {
        auto own = OwnRecords(dataPath, plan.installFolder, package_.programName, HiveOf(places));
        if (!own)
            return refuse(texts::ForeignRecords(plan.installFolder, package_.programName));
        previous = std::move(*own);
    }
    // Only what the earlier installation of this product made may be replaced.
    std::set<std::string> ours;
    // Recorded paths are brought into NormalPath form so that they compare equal to the plan's
    // paths, which use that form.
    for (const std::string& file : previous.entries("dateien")) {
        if (auto normal = NormalPath(file))
            ours.insert(*normal);
    }
    std::vector<std::string> targets = plan.paths;
    for (const PlannedLink& link : plan.links)
        targets.push_back(link.path);
    // Files and links are both checked, so neither a file nor a link may overwrite something
    // outside this product's records.
    for (const std::string& target : targets) {
        if (Exists(target) && !ours.contains(target))
            return refuse(texts::ForeignFile(target, package_.programName));
    }

    // Members are set only after every check passes, so a refused prepare leaves the installer as
    // it was.
    installFolderText_ = installFolder;
    hive_ = HiveOf(places);
    if (!places.perUser)
        transaction_.shareWithEveryone();
    plan_ = std::move(plan);
    previousData_ = std::move(previous);
    return true;
}

bool Installer::fail(const std::string& path, const std::string& reason)
{
    // Rolls back everything this run staged or made before the failure is reported.
    transaction_.rollback();
    dialogs_.message(texts::kErrorCaption, texts::InstallFailed(path, reason), SetupIcon::Error);
    return false;
}

bool Installer::fail(const std::string& path, const Problem& problem)
{
    return fail(path, texts::ReasonOf(problem));
}

bool Installer::recordFolders(const Result<std::vector<std::string>>& created, const std::string& folder)
{
    if (!created)
        return fail(folder, created.error());
    // Only the folders createFolders reports as newly made are recorded under "ordner", so folders
    // that already existed are not listed for removal.
    for (const std::string& made : *created)
        uninstallData_.record("ordner", made);
    return true;
}

bool Installer::copyFiles()
{
    const int count = static_cast<int>(package_.entries.size());
    std::ifstream in(packagePath_, std::ios::binary);
    std::uint64_t packageSize = 0;
    // When the package cannot be opened, packageSize stays 0 and the first entry is refused.
    if (in && in.seekg(0, std::ios::end))
        packageSize = static_cast<std::uint64_t>(in.tellg());

    // What can be judged before writing is judged first, so a refusal leaves nothing behind.
    for (int n = 1; n <= count; ++n) {
        const PackageEntry& entry = package_.entries[n - 1];
        // The sum is taken in 64 bits, so two 32-bit values cannot wrap: offset 4,000,000,000 plus
        // size 500,000,000 is 4,500,000,000 and is compared as it is.
        if (!in || std::uint64_t{entry.dataOffset} + entry.dataSize > packageSize)
            return refuse(texts::InstallFailed(plan_.paths[n - 1], texts::kPackageTooShort));
    }
    // When FreeSpace gives no figure, the space check is skipped.
    if (const auto free = FreeSpace(plan_.installFolder); free && *free < package_.requiredSpace())
        return refuse(texts::NotEnoughSpace(plan_.installFolder, package_.requiredSpace(), *free));

    progress_.copyStarted(count);
    // The folder exists even when no file lands in it: the uninstall data goes there.
    if (!recordFolders(transaction_.createFolders(plan_.installFolder), plan_.installFolder)) {
        progress_.copyFinished();
        return false;
    }
    for (int n = 1; n <= count; ++n) {
        const PackageEntry& entry = package_.entries[n - 1];
        const std::string& folder = plan_.folders[n - 1];
        const std::string& path = plan_.paths[n - 1];
        // Each entry's folder gets its trailing '/', the same form the install folder is passed
        // in.
        if (!recordFolders(transaction_.createFolders(WithTrailingSlash(folder)), path)) {
            progress_.copyFinished();
            return false;
        }

        // With count 3 this gives 33, 67 and 100. A package with no entries never enters the loop,
        // so there is no division by zero.
        const int percent = static_cast<int>(std::nearbyint(100.0 * n / count));
        progress_.copyingFile(n, count, percent,
                              "Kopiere Datei " + std::to_string(n) + " von " + std::to_string(count) + "...", path);

        // The first bytes tell whether the file is a program.
        std::array<std::uint8_t, 4> head{};
        // clear drops the end-of-file or fail state left by an earlier read before the seek. A
        // file shorter than 4 bytes gives a shorter span, and an empty file gives an empty one.
        in.clear();
        in.seekg(entry.dataOffset);
        in.read(reinterpret_cast<char*>(head.data()), std::min<std::streamsize>(4, entry.dataSize));
        const std::span<const std::uint8_t> start(head.data(), std::min<std::size_t>(4, entry.dataSize));

        uninstallData_.record("dateien", path);
        auto staged =
            transaction_.stageFrom(path, in, entry.dataOffset, entry.dataSize, FileTransaction::modeFor(start));
        if (!staged) {
            progress_.copyFinished();
            // An InvalidInput from staging is shown as a package that is too short; any other
            // problem is shown with its own reason.
            return staged.error().kind == Problem::Kind::InvalidInput ? fail(path, texts::kPackageTooShort)
                                                                      : fail(path, staged.error());
        }

        // The question is asked only when the window reports a cancel. A declined question goes on
        // copying, while a confirmed one rolls back without an error message and sets cancelled_,
        // so the wizard can tell a cancel from a failure.
        if (progress_.fileCopied() && dialogs_.ask(texts::kSetupCaption, texts::CancelQuestion(package_))) {
            transaction_.rollback();
            cancelled_ = true;
            progress_.copyFinished();
            return false;
        }
    }
    progress_.copyFinished();
    // Nothing staged is put in place until every file is staged; failedTarget names the file that
    // could not be put in place.
    if (auto committed = transaction_.commit(); !committed)
        return fail(transaction_.failedTarget(), committed.error());
    return true;
}

bool Installer::createShortcuts()
{
    progress_.shortcutsStarted();
    for (const PlannedLink& link : plan_.links) {
        // The folder keeps its trailing '/'; a path without any '/' gives npos + 1 = 0, which is
        // an empty folder.
        const std::string folder = link.path.substr(0, link.path.rfind('/') + 1);
        // A missing desktop folder is not created; the link is skipped and is not recorded.
        if (link.onDesktop && !IsFolder(folder)) {
            progress_.shortcutSkipped(link.path);
            continue;
        }
        if (!link.onDesktop && !recordFolders(transaction_.createFolders(folder), link.path)) {
            progress_.shortcutsFinished();
            return false;
        }
        uninstallData_.record("dateien", link.path);

        const std::string& target = plan_.paths[link.entry];
        // Whether the target is a program decides how the desktop entry starts it.
        const std::string text = DesktopEntryText(link.name, target, ProgramStarter::isProgram(target), link.arguments);
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        // Desktops only launch entries marked executable.
        const mode_t mode = link.onDesktop ? 0755 : 0644;
        // Each link is staged and committed on its own, and a failure is reported with that link's
        // path.
        Result<void> written = transaction_.stage(link.path, bytes, mode);
        if (written)
            written = transaction_.commit();
        if (!written) {
            progress_.shortcutsFinished();
            return fail(link.path, written.error());
        }
        progress_.shortcutCreated(link.path);
    }
    progress_.shortcutsFinished();
    return true;
}

void Installer::recordPackage()
{
    // The earlier installation's records are merged in, so uninstalling also covers what that
    // installation made.
    uninstallData_.mergePrevious(previousData_);
    uninstallData_.record("paketname", package_.displayName());
    uninstallData_.record("programmordner", installFolderText_);
    if (!package_.registryText.empty())
        uninstallData_.record("registry", package_.registryText);
    // This record is recorded every time; OwnRecords looks for it when the next installation comes
    // into this folder.
    uninstallData_.record("registry", UninstallKeyRecord(hive_, package_.programName));
}

std::string Installer::uninstallString() const
{
    // The uninstaller the package carries, under the name it has there.
    if (plan_.uninstaller)
        return plan_.paths[*plan_.uninstaller];
    // Without a carried uninstaller, the fixed uninstall program name inside the install folder is
    // used.
    return plan_.installFolder + texts::kUninstallProgram;
}

bool Installer::saveUninstallData()
{
    const std::string path = plan_.installFolder + texts::kUninstallFileName;
    auto failed = [&](const std::string& reason) {
        transaction_.rollback();
        dialogs_.message(texts::kErrorCaption, texts::UninstallDataFailed(path, reason), SetupIcon::Error);
        return false;
    };
    const auto bytes = uninstallData_.fileBytes();
    if (!bytes)
        return failed(bytes.error().kind == Problem::Kind::InvalidInput ? texts::kLineBreakInEntry
                                                                        : texts::kNotStorable);
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
    // The mode comes from the same rule used for copied files, given no head bytes.
    Result<void> saved = transaction_.stage(path, data, FileTransaction::modeFor({}));
    if (saved)
        saved = transaction_.commit();
    if (!saved)
        return failed(texts::ReasonOf(saved.error()));
    return true;
}

bool Installer::writeUninstallEntry()
{
    if (auto written = WriteUninstallEntry(package_.programName, package_.displayName(), uninstallString(), hive_);
        !written) {
        transaction_.rollback();
        dialogs_.message(texts::kErrorCaption, texts::RegistryFailed(texts::ReasonOf(written.error())),
                         SetupIcon::Error);
        return false;
    }
    return true;
}

bool Installer::writeRecords()
{
    recordPackage();
    // The registry entry comes last, so no entry ever points at an uninstaller without its data.
    if (!saveUninstallData() || !writeUninstallEntry())
        return false;
    // finish is reached only after both the data and the registry entry were written; before that,
    // every failure has rolled back.
    transaction_.finish();
    return true;
}

void Installer::startProgram()
{
    // runFileIndex is 1-based: 0 or an index past the last path starts nothing, and index 3 starts
    // paths[2].
    if (package_.runFlag && package_.runFileIndex >= 1 && package_.runFileIndex <= plan_.paths.size())
        ProgramStarter::start(plan_.paths[package_.runFileIndex - 1]);
}

}  // namespace tesselino::setup
