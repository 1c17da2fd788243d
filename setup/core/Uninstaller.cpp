#include "setup/core/Uninstaller.h"

#include "platform/FileBytes.h"
#include "platform/Registry.h"
#include "setup/core/SetupTexts.h"
#include "setup/core/UninstallData.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tesselino::setup {

namespace {

std::size_t depth(const std::string& path)
{
    return static_cast<std::size_t>(std::count(path.begin(), path.end(), '/'));
}

} // namespace

std::expected<Uninstaller, std::string> Uninstaller::load(const std::filesystem::path& folder)
{
    Uninstaller uninstaller;
    uninstaller.dataFile_ = folder / texts::UninstallFileName;
    auto bytes = ReadFileBytes(uninstaller.dataFile_.string(), std::size_t{16} << 20);
    if (!bytes)
        return std::unexpected(bytes.error());
    const UninstallData data = UninstallData::fromFileBytes(std::string(bytes->begin(), bytes->end()));
    if (data.lines().size() < 2 || data.lines()[0] != texts::UninstallHeader1)
        return std::unexpected("\"" + uninstaller.dataFile_.string() + "\" enthält keine Deinstallationsdaten");

    const auto names = data.entries("paketname");
    uninstaller.displayName_ = names.empty() ? std::string() : names.front();
    // Only full paths: anything else did not come from the installer.
    for (const std::string& file : data.entries("dateien")) {
        if (file.starts_with("/"))
            uninstaller.files_.push_back(file);
    }
    for (const std::string& folderEntry : data.entries("ordner")) {
        if (folderEntry.starts_with("/") && folderEntry != "/")
            uninstaller.folders_.push_back(folderEntry);
    }
    const std::string machine = "HKEY_LOCAL_MACHINE\\";
    for (const std::string& key : data.entries("registry")) {
        if (key.starts_with(machine))
            uninstaller.registryKeys_.push_back(key.substr(machine.size()));
    }
    // Innermost first: deeper paths before their parents.
    std::stable_sort(uninstaller.folders_.begin(), uninstaller.folders_.end(),
                     [](const std::string& a, const std::string& b) { return depth(a) > depth(b); });
    return uninstaller;
}

UninstallResult Uninstaller::run(std::ostream& out) const
{
    UninstallResult result;
    result.displayName = displayName_;
    auto removeFile = [&](const std::string& path) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0)
            return; // gone already
        if (S_ISDIR(info.st_mode)) {
            result.failures.push_back(path + ": ist ein Ordner");
            return;
        }
        if (::unlink(path.c_str()) != 0) {
            result.failures.push_back(path + ": " + std::strerror(errno));
            return;
        }
        out << "Entfernt: " << path << "\n";
    };
    for (const std::string& file : files_)
        removeFile(file);
    removeFile(dataFile_.string());

    for (const std::string& folder : folders_) {
        if (::rmdir(folder.c_str()) == 0) {
            out << "Entfernt: " << folder << "\n";
        } else if (errno == ENOTEMPTY || errno == EEXIST) {
            result.keptFolders.push_back(folder);
            out << "Nicht leer, bleibt: " << folder << "\n";
        } else if (errno != ENOENT) {
            result.failures.push_back(folder + ": " + std::strerror(errno));
        }
    }
    for (const std::string& key : registryKeys_) {
        auto removed = RegistryKey::remove(RegistryHive::LocalMachine, key);
        if (removed)
            out << "Entfernt: HKEY_LOCAL_MACHINE\\" << key << "\n";
        else if (removed.error().kind != RegistryError::Kind::NotFound)
            result.failures.push_back("HKEY_LOCAL_MACHINE\\" + key + ": " + removed.error().message);
    }
    return result;
}

} // namespace tesselino::setup
