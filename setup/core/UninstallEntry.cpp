#include "setup/core/UninstallEntry.h"

#include "platform/Registry.h"
#include "setup/core/SetupTexts.h"

namespace tesselino::setup {

std::string uninstallKeyPath(const std::string& programName)
{
    return std::string(texts::UninstallKeyPath) + "\\" + programName;
}

std::expected<void, std::string> writeUninstallEntry(const std::string& programName, const std::string& displayName,
                                                     const std::string& uninstallString)
{
    auto key = RegistryKey::create(RegistryHive::LocalMachine, uninstallKeyPath(programName));
    if (!key)
        return std::unexpected(key.error().message);
    if (auto written = key->writeValue("DisplayName", displayName); !written)
        return std::unexpected(written.error().message);
    if (auto written = key->writeValue("UninstallString", uninstallString); !written)
        return std::unexpected(written.error().message);
    return {};
}

std::expected<void, std::string> removeUninstallEntry(const std::string& keyPath)
{
    auto removed = RegistryKey::remove(RegistryHive::LocalMachine, keyPath);
    if (!removed && removed.error().kind != RegistryError::Kind::NotFound)
        return std::unexpected(removed.error().message);
    return {};
}

} // namespace tesselino::setup
