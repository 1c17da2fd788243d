#include "setup/core/Uninstaller.h"

#include "platform/FileBytes.h"
#include "platform/Registry.h"
#include "setup/core/PathText.h"
#include "setup/core/SetupTexts.h"
#include "setup/core/UninstallData.h"
#include "setup/core/UninstallEntry.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace tesselino::setup {

namespace {

std::size_t Depth(const std::string& path)
{
    return static_cast<std::size_t>(std::count(path.begin(), path.end(), '/'));
}

// A full path with no empty, "." or ".." component and no control character.
bool IsCleanPath(const std::string& path)
{
    if (!path.starts_with("/") || HasControlCharacter(path))
        return false;
    const std::string inner = path.ends_with("/") ? path.substr(0, path.size() - 1) : path;
    for (std::size_t at = 1; at <= inner.size();) {
        std::size_t end = inner.find('/', at);
        if (end == std::string::npos)
            end = inner.size();
        const std::string part = inner.substr(at, end - at);
        if (part.empty() || part == "." || part == "..")
            return false;
        at = end + 1;
    }
    return true;
}

// True when path lies below root (which ends in '/') and no folder between
// them is a symbolic link.
bool InsideWithoutLinks(const std::string& root, const std::string& path)
{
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

std::string AsFolder(std::string path)
{
    if (!path.ends_with("/"))
        path += '/';
    return path;
}

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error) && !error;
}

}  // namespace

Result<Uninstaller> Uninstaller::load(const std::filesystem::path& folder, const SetupPlaces& places)
{
    Uninstaller uninstaller;
    uninstaller.installFolder_ = AsFolder(folder.string());
    uninstaller.dataFile_ = uninstaller.installFolder_ + texts::kUninstallFileName;
    auto bytes = ReadFileBytes(uninstaller.dataFile_, std::size_t{16} << 20);
    if (!bytes)
        return Fail(bytes.error());
    const UninstallData data = UninstallData::fromFileBytes(std::string(bytes->begin(), bytes->end()));
    if (data.lines().size() < 2 || data.lines()[0] != texts::kUninstallHeader1)
        return Fail("\"" + uninstaller.dataFile_ + "\" holds no uninstall data", Problem::Kind::InvalidInput);

    uninstaller.roots_ = {uninstaller.installFolder_};
    // The folder as the user typed it, when it is this one by another name.
    for (const std::string& typed : data.entries("programmordner")) {
        const std::string typedFolder = AsFolder(WithSlashes(typed));
        if (typedFolder != uninstaller.installFolder_ && IsCleanPath(typedFolder) &&
            SameFile(typedFolder, uninstaller.installFolder_))
            uninstaller.roots_.push_back(typedFolder);
    }
    for (const std::string& place : {places.startMenuFolder, places.desktopFolder}) {
        if (place.starts_with("/") && place != "/")
            uninstaller.roots_.push_back(AsFolder(place));
    }
    const auto names = data.entries("paketname");
    uninstaller.displayName_ = names.empty() ? std::string() : names.front();
    for (const std::string& file : data.entries("dateien"))
        uninstaller.files_.push_back(file);
    for (const std::string& folderEntry : data.entries("ordner"))
        uninstaller.folders_.push_back(AsFolder(folderEntry));
    const std::string machine = std::string(texts::kUninstallKeyRecord) + "\\";
    for (const std::string& key : data.entries("registry")) {
        if (key.starts_with(machine))
            uninstaller.registryKeys_.push_back(key.substr(key.find('\\') + 1));
    }
    // Innermost first: deeper paths before their parents.
    std::stable_sort(uninstaller.folders_.begin(), uninstaller.folders_.end(),
                     [](const std::string& a, const std::string& b) { return Depth(a) > Depth(b); });
    return uninstaller;
}

UninstallResult Uninstaller::run(std::ostream& out) const
{
    UninstallResult result;
    result.displayName = displayName_;
    auto insideRoot = [&](const std::string& path) {
        return IsCleanPath(path) && std::any_of(roots_.begin(), roots_.end(), [&](const std::string& root) {
                   return InsideWithoutLinks(root, path);
               });
    };
    // Folders the installation may have made on the way to a root.
    auto onTheWay = [&](const std::string& folder) {
        return IsCleanPath(folder) && folder != "/" &&
               std::any_of(roots_.begin(), roots_.end(),
                           [&](const std::string& root) { return root.starts_with(folder); });
    };

    auto removeFile = [&](const std::string& path) {
        if (!insideRoot(path)) {
            result.skipped.push_back(path);
            out << "Übergangen (liegt nicht im Installations-Ordner): " << VisibleText(path) << "\n";
            return;
        }
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0)
            return;  // gone already
        if (S_ISDIR(info.st_mode)) {
            result.failures.push_back(path + ": " + texts::SystemErrorPhrase(EISDIR));
            return;
        }
        if (::unlink(path.c_str()) != 0) {
            result.failures.push_back(path + ": " + texts::SystemErrorPhrase(errno));
            return;
        }
        out << "Entfernt: " << path << "\n";
    };
    for (const std::string& file : files_)
        removeFile(file);
    removeFile(dataFile_);

    for (const std::string& folder : folders_) {
        if (!insideRoot(folder) && !onTheWay(folder)) {
            result.skipped.push_back(folder);
            out << "Übergangen (liegt nicht im Installations-Ordner): " << VisibleText(folder) << "\n";
            continue;
        }
        struct stat info {};
        if (::lstat(folder.substr(0, folder.size() - 1).c_str(), &info) != 0)
            continue;  // gone already
        if (!S_ISDIR(info.st_mode)) {
            result.skipped.push_back(folder);
            continue;
        }
        if (::rmdir(folder.c_str()) == 0) {
            out << "Entfernt: " << folder << "\n";
        } else if (errno == ENOTEMPTY || errno == EEXIST) {
            result.keptFolders.push_back(folder);
            out << "Nicht leer, bleibt: " << folder << "\n";
        } else {
            result.failures.push_back(folder + ": " + texts::SystemErrorPhrase(errno));
        }
    }

    const std::string ownUninstaller = installFolder_ + texts::kUninstallProgram;
    const std::string uninstallKey = std::string(texts::kUninstallKeyPath) + "\\";
    for (const std::string& key : registryKeys_) {
        // Only this installation's own entry: one below the uninstall key, naming this folder.
        const bool entryKey = key.starts_with(uninstallKey) && key.find('\\', uninstallKey.size()) == std::string::npos;
        auto opened = RegistryKey::open(RegistryHive::LocalMachine, key);
        if (!opened)
            continue;  // gone already, or no name a key can have
        auto named = opened->readValue("UninstallString");
        if (!entryKey || !named || !named->has_value() || !SameFile(**named, ownUninstaller)) {
            out << "Bleibt (gehört nicht zu dieser Installation): HKEY_LOCAL_MACHINE\\" << key << "\n";
            continue;
        }
        if (auto removed = RemoveKeyAndEmptyParents(key); removed)
            out << "Entfernt: HKEY_LOCAL_MACHINE\\" << key << "\n";
        else
            result.failures.push_back("HKEY_LOCAL_MACHINE\\" + key + ": " + removed.error().message);
    }
    return result;
}

}  // namespace tesselino::setup
