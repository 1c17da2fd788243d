/*
 * Keeps registry-style keys as files under a hive folder: key A\B\C becomes the file
 * <hive>/A/B/C.reg, holding its values, and the folder <hive>/A/B/C, holding its subkeys. Locate
 * turns a backslash path into those names and rejects bad parts. Reading loads and parses the
 * whole file into RegistryText, and each change loads, edits and stores the whole file again, so
 * each write call costs one full read and one write. Keys from open refuse changes; keys from
 * create accept them.
 */
#include "platform/Registry.h"

#include "platform/FileBytes.h"
#include "platform/Problem.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace tesselino {

namespace {

namespace fs = std::filesystem;
using Kind = Problem::Kind;

// Largest key file ReadFileBytes will accept: 16 MiB.
constexpr std::size_t kMaxKeyFileBytes = 16u << 20;

std::string EnvironmentValue(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable reads as empty, the same as a variable set to nothing.
    return value ? value : "";
}

const char* HiveName(RegistryHive hive)
{
    return hive == RegistryHive::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

struct KeyLocation {
    std::string file;    // <hive>/A/B/C.reg
    std::string folder;  // <hive>/A/B/C, for subkeys
    std::string parent;  // <hive>/A/B
};

Result<KeyLocation> Locate(RegistryHive hive, std::string_view path)
{
    // Kept as given for error messages, before the leading backslash is removed.
    const std::string shown(path);
    if (!path.empty() && path.front() == '\\')
        path.remove_prefix(1);
    if (path.empty())
        return Fail("empty registry key name", Kind::InvalidInput);
    std::string folder = TRY(RegistryHiveFolder(hive));

    std::string parent;
    while (true) {
        const std::size_t end = path.find('\\');
        const std::string_view part = path.substr(0, end);
        // Two backslashes in a row or a trailing one give an empty part and fail. The view has
        // length 2 so that the NUL counts as a character to search for.
        if (part.empty() || part == "." || part == ".." ||
            part.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
            return Fail("invalid registry key name \"" + shown + "\"", Kind::InvalidInput);
        // For A\B\C parent ends as <hive>/A/B; for a single part it is the hive folder itself.
        parent = folder;
        folder += '/';
        folder += part;
        if (end == std::string_view::npos)
            break;
        path.remove_prefix(end + 1);
    }
    return KeyLocation{folder + ".reg", folder, parent};
}

bool Exists(const std::string& path)
{
    struct stat info {};
    // stat follows links; any error counts as absent.
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

Result<std::string> RegistryHiveFolder(RegistryHive hive)
{
    const std::string root = EnvironmentValue("MORVAN_REGISTRY_ROOT");
    // A set root holds both hives side by side.
    if (!root.empty())
        return root + "/" + HiveName(hive);
    if (hive == RegistryHive::LocalMachine)
        return std::string("/var/lib/morvan-registry/HKEY_LOCAL_MACHINE");
    std::string config = EnvironmentValue("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules require.
    if (config.empty() || config.front() != '/') {
        const std::string home = EnvironmentValue("HOME");
        if (home.empty())
            return Fail("neither XDG_CONFIG_HOME nor HOME is set");
        config = home + "/.config";
    }
    return config + "/morvan-registry/HKEY_CURRENT_USER";
}

Result<RegistryKey> RegistryKey::open(RegistryHive hive, std::string_view path)
{
    const KeyLocation where = TRY(Locate(hive, path));
    // A key exists when it has a value file, a subkey folder, or both.
    if (!Exists(where.file) && !Exists(where.folder))
        return Fail("registry key \"" + std::string(path) + "\" does not exist", Kind::NotFound);
    return RegistryKey(where.file, false);
}

Result<RegistryKey> RegistryKey::create(RegistryHive hive, std::string_view path)
{
    const KeyLocation where = TRY(Locate(hive, path));
    const std::string shown = "registry key \"" + std::string(path) + "\"";
    std::error_code error;
    // Creates the folders above the key, not the key's own subkey folder.
    fs::create_directories(where.parent, error);
    if (error)
        return SystemFail("cannot create " + shown, error.value());
    // O_EXCL creates an empty value file only when none exists; EEXIST means the key is already
    // there and stays untouched.
    const int fd = ::open(where.file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0)
        ::close(fd);
    else if (errno != EEXIST)
        return SystemFail("cannot create " + shown, errno);
    // Changing a value replaces the file, which needs the right to change its folder.
    if (::access(where.parent.c_str(), W_OK) != 0)
        return SystemFail("no right to change " + shown, errno);
    return RegistryKey(where.file, true);
}

Result<void> RegistryKey::remove(RegistryHive hive, std::string_view path)
{
    const KeyLocation where = TRY(Locate(hive, path));
    const std::string shown = "registry key \"" + std::string(path) + "\"";
    std::error_code error;
    const bool hasFolder = fs::is_directory(where.folder, error);
    // Only an empty subkey folder is removed, then the value file; a folder that cannot be read
    // also refuses removal.
    if (hasFolder) {
        if (!fs::is_empty(where.folder, error) || error)
            return Fail("cannot delete " + shown + ": it has subkeys");
        if (::rmdir(where.folder.c_str()) != 0)
            return SystemFail("cannot delete " + shown, errno);
    }
    if (::unlink(where.file.c_str()) != 0) {
        // The key existed as a folder only, so a missing value file is not an error.
        if (errno == ENOENT && hasFolder)
            return {};
        if (errno == ENOENT)
            return Fail(shown + " does not exist", Kind::NotFound);
        return SystemFail("cannot delete " + shown, errno);
    }
    return {};
}

Result<RegistryText> RegistryKey::load() const
{
    auto bytes = ReadFileBytes(file_, kMaxKeyFileBytes);
    if (!bytes) {
        if (bytes.error().systemError == ENOENT)
            return RegistryText{};  // a key that exists only as a folder of subkeys
        return Fail(WithContext(bytes.error(), "cannot read registry key"));
    }
    return RegistryText::parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

Result<void> RegistryKey::refuseChange() const
{
    return Fail("registry key \"" + file_ + "\" is open for reading only", Kind::AccessDenied);
}

Result<void> RegistryKey::store(const RegistryText& text) const
{
    // The whole text is formatted and written in one go through WriteFileAtomically.
    const std::string content = text.format();
    return WithContext(
        WriteFileAtomically(file_, std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size())),
        "cannot write registry key");
}

Result<std::optional<std::string>> RegistryKey::readValue(std::string_view name) const
{
    const RegistryText text = TRY(load());
    return text.value(name);
}

Result<std::vector<RegistryValue>> RegistryKey::values() const
{
    const RegistryText text = TRY(load());
    return text.values();
}

Result<void> RegistryKey::writeValue(std::string_view name, std::string_view data) const
{
    // Refused before any reading, so a read-only key never touches the file.
    if (!writable_)
        return refuseChange();
    RegistryText text = TRY(load());
    text.set(name, data);
    return store(text);
}

Result<void> RegistryKey::writeValues(std::span<const RegistryValue> values) const
{
    if (!writable_)
        return refuseChange();
    // All values are set in one load and stored once.
    RegistryText text = TRY(load());
    for (const RegistryValue& v : values)
        text.set(v.name, v.data);
    return store(text);
}

Result<void> RegistryKey::deleteValue(std::string_view name) const
{
    if (!writable_)
        return refuseChange();
    RegistryText text = TRY(load());
    // A missing value fails without rewriting the file.
    if (!text.erase(name))
        return Fail("registry value \"" + std::string(name) + "\" does not exist", Kind::NotFound);
    return store(text);
}

}  // namespace tesselino
