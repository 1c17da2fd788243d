#pragma once
// The product's entry under the system's uninstall key, in the emulated
// HKEY_LOCAL_MACHINE.
#include <expected>
#include <string>

namespace tesselino::setup {

// The key below the hive: the uninstall key, a backslash, the product name.
std::string uninstallKeyPath(const std::string& programName);

// Writes "DisplayName" and "UninstallString"; the error says why it failed.
std::expected<void, std::string> writeUninstallEntry(const std::string& programName, const std::string& displayName,
                                                     const std::string& uninstallString);

// Removes the key again (the uninstaller's last step).
std::expected<void, std::string> removeUninstallEntry(const std::string& keyPath);

} // namespace tesselino::setup
