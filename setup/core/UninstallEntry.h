#pragma once
// The product's entry under the system's uninstall key, in the emulated
// HKEY_LOCAL_MACHINE.
#include "platform/Problem.h"

#include <string>

namespace tesselino::setup {

// The key below the hive: the uninstall key, a backslash, the product name.
std::string UninstallKeyPath(const std::string& programName);

// Writes "DisplayName" and "UninstallString". A failure part-way removes the
// key again, so no half entry points nowhere.
Result<void> WriteUninstallEntry(const std::string& programName, const std::string& displayName,
                                 const std::string& uninstallString);

// Removes a key of HKEY_LOCAL_MACHINE, then every parent key it leaves
// without values and subkeys, up to the hive. A key that is gone already
// counts as removed.
Result<void> RemoveKeyAndEmptyParents(const std::string& keyPath);

}  // namespace tesselino::setup
