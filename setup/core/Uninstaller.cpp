/*
 * load turns the data file into checked lists. It judges each path into the normal form, collects
 * the roots (the install folder, a typed alias of it, the start-menu and desktop folders), sorts
 * the folders deepest first and splits the recorded keys by hive. run then removes things in a
 * fixed order: ordinary files and folders, registry entries, the uninstaller programs, the data
 * file, and last the folders that hold the data file. When one of the first three stages leaves
 * something behind, keepRecords rewrites the data without what is gone and run stops, so a second
 * run can go on.
 */
#include "setup/core/Uninstaller.h"

#include "platform/FileBytes.h"
#include "platform/Registry.h"
#include "platform/SystemErrorPhrase.h"
#include "setup/core/PathText.h"
#include "setup/core/SetupTexts.h"
#include "setup/core/UninstallEntry.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace tesselino::setup {

namespace {

std::size_t Depth(const std::string& path)
{
    // Counts slashes: "/a/b/" gives 3 and "/a/" gives 2, so the deeper folder sorts first. An
    // empty path gives 0 and sorts last.
    return static_cast<std::size_t>(std::count(path.begin(), path.end(), '/'));
}

// A recorded path in the one path form, or empty when it is no full path
// the installer could have written.
std::string Judged(const std::string& recorded)
{
    // A rejected path becomes empty, and insideRoot and onTheWay refuse empty paths.
    if (HasControlCharacter(recorded))
        return {};
    auto normal = NormalPath(recorded);
    if (!normal || !normal->starts_with("/"))
        return {};
    return *normal;
}

// True when path lies below root (which ends in '/') and no folder between
// them is a symbolic link.
bool InsideWithoutLinks(const std::string& root, const std::string& path)
{
    // root itself does not count as inside. For root "/opt/x/" and path "/opt/x/a/b", only
    // "/opt/x/a" is checked: the parts of root and the last part are not.
    if (!path.starts_with(root) || path.size() == root.size())
        return false;
    for (std::size_t slash = path.find('/', root.size()); slash != std::string::npos && slash + 1 < path.size();
         slash = path.find('/', slash + 1)) {
        struct stat info {};
        if (::lstat(path.substr(0, slash).c_str(), &info) == 0 && S_ISLNK(info.st_mode))
            return false;
    }
    return true;
}

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    // weakly_canonical resolves links in the parts that exist, so two spellings of one folder
    // compare equal.
    return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error) && !error;
}

std::string Because(const std::string& path, int error)
{
    return path + ": " + SystemErrorPhrase(error);
}

}  // namespace

std::string Uninstaller::dataFilePath(const std::filesystem::path& folder)
{
    // A folder NormalPath cannot judge is used as given.
    return WithTrailingSlash(Judged(folder.string()).empty() ? folder.string() : Judged(folder.string())) +
           texts::kUninstallFileName;
}

Result<Uninstaller> Uninstaller::load(const std::filesystem::path& folder, const SetupPlaces& places)
{
    Uninstaller uninstaller;
    uninstaller.dataFile_ = dataFilePath(folder);
    // Everything up to and including the last '/', so the install folder always ends with '/'.
    uninstaller.installFolder_ = uninstaller.dataFile_.substr(0, uninstaller.dataFile_.rfind('/') + 1);
    // The limit passed is 16 << 20 bytes, that is 16 MiB.
    const auto bytes = TRY(ReadFileBytes(uninstaller.dataFile_, std::size_t{16} << 20));
    uninstaller.data_ = UninstallData::fromFileBytes(std::string(bytes.begin(), bytes.end()));
    const UninstallData& data = uninstaller.data_;
    // The data needs at least two lines, and its first line must be the first comment header the
    // installer writes.
    if (data.lines().size() < 2 || data.lines()[0] != texts::kUninstallHeader1)
        return Fail("\"" + uninstaller.dataFile_ + "\" holds no uninstall data", Problem::Kind::InvalidInput);

    uninstaller.roots_ = {uninstaller.installFolder_};
    // The folder as the user typed it, when it is this one by another name.
    for (const std::string& typed : data.entries("programmordner")) {
        // A typed folder is added only when it resolves to the install folder, so a recorded
        // folder elsewhere cannot widen what may be touched.
        const std::string typedFolder = WithTrailingSlash(Judged(typed));
        if (typedFolder != "/" && typedFolder != uninstaller.installFolder_ &&
            SameFile(typedFolder, uninstaller.installFolder_))
            uninstaller.roots_.push_back(typedFolder);
    }
    for (const std::string& place : {places.startMenuFolder, places.desktopFolder}) {
        const std::string root = Judged(place);
        // "/" is refused as a root because it would put every path inside.
        if (!root.empty() && root != "/")
            uninstaller.roots_.push_back(WithTrailingSlash(root));
    }
    const auto names = data.entries("paketname");
    // Only the first "paketname" entry is used; with none, the name stays empty.
    uninstaller.displayName_ = names.empty() ? std::string() : names.front();
    for (const std::string& file : data.entries("dateien"))
        uninstaller.files_.push_back({file, Judged(file)});
    for (const std::string& folderEntry : data.entries("ordner")) {
        const std::string normal = Judged(folderEntry);
        // An unjudged folder stays empty instead of getting a slash, so insideRoot and onTheWay
        // refuse it.
        uninstaller.folders_.push_back({folderEntry, normal.empty() ? normal : WithTrailingSlash(normal)});
    }
    for (const std::string& key : data.entries("registry")) {
        for (const RegistryHive hive : {RegistryHive::LocalMachine, RegistryHive::CurrentUser}) {
            const std::string prefix = std::string(HiveRecordName(hive)) + "\\";
            // A key without one of the two hive prefixes is dropped and never touched.
            if (key.starts_with(prefix))
                uninstaller.registryKeys_.push_back({hive, key.substr(prefix.size())});
        }
    }
    // Innermost first: deeper paths before their parents.
    std::stable_sort(uninstaller.folders_.begin(), uninstaller.folders_.end(),
                     [](const Recorded& a, const Recorded& b) { return Depth(a.normal) > Depth(b.normal); });
    return uninstaller;
}

bool Uninstaller::insideRoot(const std::string& path) const
{
    // A path counts when it lies inside any one root, with no link on the way.
    return !path.empty() && std::any_of(roots_.begin(), roots_.end(),
                                        [&](const std::string& root) { return InsideWithoutLinks(root, path); });
}

// Folders the installation may have made on the way to a root.
bool Uninstaller::onTheWay(const std::string& folder) const
{
    // For root "/home/u/prog/", the folder "/home/u/" is on the way, since the root starts with
    // it. "/" never is.
    return !folder.empty() && folder != "/" &&
           std::any_of(roots_.begin(), roots_.end(), [&](const std::string& root) { return root.starts_with(folder); });
}

bool Uninstaller::isOwnProgram(const std::string& path) const
{
    // Exact comparison in the normal form, with either program name.
    return path == installFolder_ + texts::kUninstallProgram || path == installFolder_ + texts::kUninstallProgramLinux;
}

void Uninstaller::keepRecords(const std::vector<std::string>& gone, UninstallResult& result) const
{
    // Every call marks the run incomplete, even when the rewrite succeeds.
    result.complete = false;
    // The rewrite lists only lines not yet in gone. A rewrite that fails is added to failures.
    if (auto saved = data_.withoutEntries(gone).save(installFolder_); !saved)
        result.failures.push_back(dataFile_ + ": " + texts::ReasonOf(saved.error()));
}

UninstallResult Uninstaller::run(std::ostream& out) const
{
    UninstallResult result;
    result.displayName = displayName_;
    std::vector<std::string> gone;  // recorded lines that are done with
    std::vector<const Recorded*> ownPrograms;

    auto removeFile = [&](const Recorded& file) {
        struct stat info {};
        // lstat does not follow a link, so unlink removes the link itself. A path that no longer
        // exists counts as done.
        if (::lstat(file.normal.c_str(), &info) != 0) {
            gone.push_back(file.line);  // gone already
        } else if (S_ISDIR(info.st_mode)) {
            // A folder recorded as a file is not removed and counts as a failure.
            result.failures.push_back(Because(file.normal, EISDIR));
        } else if (::unlink(file.normal.c_str()) != 0) {
            result.failures.push_back(Because(file.normal, errno));
        } else {
            gone.push_back(file.line);
            out << "Entfernt: " << file.normal << "\n";
        }
    };
    auto removeFolder = [&](const Recorded& folder) {
        struct stat info {};
        // The trailing '/' is cut for lstat, because a path ending in '/' would resolve a link to
        // its target. This way a link is seen as a link and skipped, not treated as a folder.
        if (::lstat(folder.normal.substr(0, folder.normal.size() - 1).c_str(), &info) != 0) {
            gone.push_back(folder.line);  // gone already
        } else if (!S_ISDIR(info.st_mode)) {
            // Something that is no folder (a file or a link) is left and counted as skipped.
            result.skipped.push_back(folder.line);
        } else if (::rmdir(folder.normal.c_str()) == 0) {
            gone.push_back(folder.line);
            out << "Entfernt: " << folder.normal << "\n";
        } else if (errno == ENOTEMPTY || errno == EEXIST) {
            // Stays recorded: what holds it may be a file a second run removes.
            result.keptFolders.push_back(folder.normal);
            out << "Nicht leer, bleibt: " << folder.normal << "\n";
        } else {
            result.failures.push_back(Because(folder.normal, errno));
        }
    };

    // The files, and the folders that do not hold the records, first.
    for (const Recorded& file : files_) {
        // Files outside every root are skipped. The two uninstaller programs are held back for the
        // last stage, so any earlier stop keeps them.
        if (!insideRoot(file.normal))
            result.skipped.push_back(file.line);
        else if (isOwnProgram(file.normal))
            ownPrograms.push_back(&file);
        else
            removeFile(file);
    }
    std::vector<const Recorded*> holdingRecords;
    for (const Recorded& folder : folders_) {
        // A folder that the install folder starts with holds the records (the install folder
        // itself included), so it waits until the data file is gone.
        if (!insideRoot(folder.normal) && !onTheWay(folder.normal))
            result.skipped.push_back(folder.line);
        else if (installFolder_.starts_with(folder.normal))
            holdingRecords.push_back(&folder);
        else
            removeFolder(folder);
    }
    // Skipped and failed items stop the run here, before any registry key is touched; folders kept
    // because they are not empty do not.
    if (!result.skipped.empty() || !result.failures.empty()) {
        keepRecords(gone, result);
        return result;
    }

    const std::string uninstallKey = std::string(texts::kUninstallKeyPath) + "\\";
    for (const RecordedKey& recorded : registryKeys_) {
        const std::string& key = recorded.path;
        const std::string shown = std::string(HiveRecordName(recorded.hive)) + "\\" + key;
        // Only this installation's own entry: one below the uninstall key, naming this folder.
        const bool entryKey = key.starts_with(uninstallKey) && key.find('\\', uninstallKey.size()) == std::string::npos;
        auto opened = RegistryKey::open(recorded.hive, key);
        // A key that cannot be opened is passed over without a failure.
        if (!opened)
            continue;  // gone already, or no name a key can have
        auto named = opened->readValue("UninstallString");
        // A missing or unreadable UninstallString, or one that names another folder's uninstaller,
        // leaves the key in place; it is only reported.
        if (!entryKey || !named || !named->has_value() || !NamesUninstallerIn(**named, installFolder_)) {
            out << "Bleibt (gehört nicht zu dieser Installation): " << shown << "\n";
            continue;
        }
        if (auto removed = RemoveKeyAndEmptyParents(key, recorded.hive); removed)
            out << "Entfernt: " << shown << "\n";
        else
            result.failures.push_back(shown + ": " + texts::ReasonOf(removed.error()));
    }
    if (!result.failures.empty()) {
        keepRecords(gone, result);
        return result;
    }

    // Last the uninstaller itself and its data, then the folders that held them.
    for (const Recorded* program : ownPrograms)
        removeFile(*program);
    if (!result.failures.empty()) {
        keepRecords(gone, result);
        return result;
    }
    // ENOENT counts as removed. Any other error returns at once, with complete left false.
    if (::unlink(dataFile_.c_str()) != 0 && errno != ENOENT) {
        result.failures.push_back(Because(dataFile_, errno));
        return result;
    }
    out << "Entfernt: " << dataFile_ << "\n";
    // holdingRecords keep the deepest-first order of folders_, so the install folder goes before
    // its parents.
    for (const Recorded* folder : holdingRecords)
        removeFolder(*folder);
    // Folders kept because they are not empty do not stop the run from counting as complete.
    result.complete = result.failures.empty();
    return result;
}

}  // namespace tesselino::setup
