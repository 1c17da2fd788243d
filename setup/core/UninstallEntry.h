#pragma once
// The product's entry under the system's uninstall key, in the emulated
// HKEY_LOCAL_MACHINE, or in HKEY_CURRENT_USER for an installation of one user.
#include "platform/Problem.h"
#include "platform/Registry.h"

#include <string>

namespace tesselino::setup {

// The key below the hive: the uninstall key, a backslash, the product name.
std::string UninstallKeyPath(const std::string& programName);
// The hive's name, as the uninstall data records it ("HKEY_LOCAL_MACHINE").
const char* HiveRecordName(RegistryHive hive);
// The key as the uninstall data records it: hive name, backslash, key path.
std::string UninstallKeyRecord(RegistryHive hive, const std::string& programName);

// Writes "DisplayName" and "UninstallString" in one replacement of the key:
// either both are stored or an earlier entry stays as it was. A key this call
// made is removed again when the values cannot be stored.
Result<void> WriteUninstallEntry(const std::string& programName, const std::string& displayName,
                                 const std::string& uninstallString, RegistryHive hive = RegistryHive::LocalMachine);

// True when an "UninstallString" names the uninstaller in folder (which ends
// with '/'), under any of its names, in the one path form or as the same file.
bool NamesUninstallerIn(const std::string& uninstallString, const std::string& folder);

// Removes a key of the hive, then every parent key it leaves
// without values and subkeys, up to the hive. A key that is gone already
// counts as removed.
Result<void> RemoveKeyAndEmptyParents(const std::string& keyPath, RegistryHive hive = RegistryHive::LocalMachine);

}  // namespace tesselino::setup
