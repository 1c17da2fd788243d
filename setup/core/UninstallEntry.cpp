#include "setup/core/UninstallEntry.h"

#include "platform/Registry.h"
#include "setup/core/PathText.h"
#include "setup/core/SetupTexts.h"

#include <filesystem>
#include <vector>

namespace tesselino::setup {

std::string UninstallKeyPath(const std::string& programName)
{
    return std::string(texts::kUninstallKeyPath) + "\\" + programName;
}

Result<void> WriteUninstallEntry(const std::string& programName, const std::string& displayName,
                                 const std::string& uninstallString)
{
    const std::string path = UninstallKeyPath(programName);
    const bool existed = RegistryKey::open(RegistryHive::LocalMachine, path).has_value();
    auto key = RegistryKey::create(RegistryHive::LocalMachine, path);
    if (!key)
        return Fail("cannot create the uninstall key: ", key.error());
    const std::vector<RegistryValue> values{{"DisplayName", displayName}, {"UninstallString", uninstallString}};
    if (auto written = key->writeValues(values); !written) {
        if (!existed && !RemoveKeyAndEmptyParents(path)) {
            // Nothing more can be undone; the write failure is what is reported.
        }
        return Fail("cannot write the uninstall key: ", written.error());
    }
    return {};
}

bool NamesUninstallerIn(const std::string& uninstallString, const std::string& folder)
{
    for (const char* name : {texts::kUninstallProgram, texts::kUninstallProgramLinux}) {
        const std::string own = folder + name;
        if (NormalPath(uninstallString).value_or("") == own)
            return true;
        std::error_code error;
        if (std::filesystem::equivalent(uninstallString, own, error) && !error)
            return true;
    }
    return false;
}

Result<void> RemoveKeyAndEmptyParents(const std::string& keyPath)
{
    auto removed = RegistryKey::remove(RegistryHive::LocalMachine, keyPath);
    if (!removed && removed.error().kind != Problem::Kind::NotFound)
        return Fail("cannot remove the uninstall key: ", removed.error());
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
