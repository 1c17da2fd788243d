#pragma once
// A registry in files, with the Windows model: hives, keys named by backslash
// paths, string values.
//
// Hives are folders. With MORVAN_REGISTRY_ROOT set (and not empty) they are
// $MORVAN_REGISTRY_ROOT/HKEY_CURRENT_USER and .../HKEY_LOCAL_MACHINE.
// Otherwise the current user's hive is
// ${XDG_CONFIG_HOME:-$HOME/.config}/morvan-registry/HKEY_CURRENT_USER and the
// machine's is /var/lib/morvan-registry/HKEY_LOCAL_MACHINE, which only root
// may change.
//
// The key A\B\C is the file <hive>/A/B/C.reg (see RegistryText for its
// content); its subkeys live in the folder <hive>/A/B/C/. A key exists when
// its file or its folder does. One leading backslash is ignored; a name with
// an empty, "." or ".." component, or with "/" or a NUL in one, is refused.
// Names of keys and values are compared exactly (case matters). A refused
// name is InvalidInput; a missing key or value NotFound; a key open for
// reading only, or a hive without the right to change it, AccessDenied.
//
// Every change rewrites the key file atomically; nothing is cached, so each
// call sees what is on disk.
#include "platform/Problem.h"
#include "platform/RegistryText.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesselino {

enum class RegistryHive { CurrentUser, LocalMachine };

class RegistryKey {
public:
    // Opens an existing key for reading only.
    static Result<RegistryKey> open(RegistryHive hive, std::string_view path);
    // Opens a key for reading and writing, creating it and its parents when missing.
    static Result<RegistryKey> create(RegistryHive hive, std::string_view path);
    // Deletes a key with its values; a key that still has subkeys is refused.
    static Result<void> remove(RegistryHive hive, std::string_view path);

    // No value of that name gives an empty optional.
    Result<std::optional<std::string>> readValue(std::string_view name) const;
    Result<std::vector<RegistryValue>> values() const;
    Result<void> writeValue(std::string_view name, std::string_view data) const;
    // Sets all the values in one replacement of the key file: either all of
    // them are stored or the previous file stays.
    Result<void> writeValues(std::span<const RegistryValue> values) const;
    // A missing value gives a NotFound error.
    Result<void> deleteValue(std::string_view name) const;

    const std::string& filePath() const { return file_; }
    bool writable() const { return writable_; }

private:
    RegistryKey(std::string file, bool writable) : file_(std::move(file)), writable_(writable) {}
    Result<RegistryText> load() const;
    Result<void> store(const RegistryText& text) const;
    Result<void> refuseChange() const;

    std::string file_;
    bool writable_ = false;
};

// The folder of a hive, without a trailing slash.
Result<std::string> RegistryHiveFolder(RegistryHive hive);

}  // namespace tesselino
