#include "setup/core/UninstallEntry.h"

#include "platform/Registry.h"
#include "setup/core/SetupTexts.h"

namespace tesselino::setup {

std::string UninstallKeyPath(const std::string& programName)
{
    return std::string(texts::kUninstallKeyPath) + "\\" + programName;
}

Result<void> WriteUninstallEntry(const std::string& programName, const std::string& displayName,
                                 const std::string& uninstallString)
{
    const std::string path = UninstallKeyPath(programName);
    auto key = RegistryKey::create(RegistryHive::LocalMachine, path);
    if (!key)
        return Fail(key.error().message);
    auto written = key->writeValue("DisplayName", displayName);
    if (written)
        written = key->writeValue("UninstallString", uninstallString);
    if (!written) {
        if (!RemoveKeyAndEmptyParents(path)) {
            // Nothing more can be undone; the write failure is what is reported.
        }
        return Fail(written.error().message);
    }
    return {};
}

Result<void> RemoveKeyAndEmptyParents(const std::string& keyPath)
{
    auto removed = RegistryKey::remove(RegistryHive::LocalMachine, keyPath);
    if (!removed && removed.error().kind != Problem::Kind::NotFound)
        return Fail(removed.error().message);
    std::string parent = keyPath;
    for (std::size_t cut = parent.rfind('\\'); cut != std::string::npos && cut > 0; cut = parent.rfind('\\')) {
        parent.resize(cut);
        auto key = RegistryKey::open(RegistryHive::LocalMachine, parent);
        if (!key)
            break;
        auto values = key->values();
        if (!values || !values->empty())
            break;
        // Refused while it still has subkeys: then it stays, and so do its parents.
        if (!RegistryKey::remove(RegistryHive::LocalMachine, parent))
            break;
    }
    return {};
}

}  // namespace tesselino::setup
