/*
 * Builds the names of the product's uninstall key, and writes or removes that key through
 * RegistryKey. The same key is spelled two ways: UninstallKeyPath gives it below a hive for
 * registry calls, and UninstallKeyRecord puts the hive name in front for the uninstall data, where
 * the uninstaller later splits it by HiveRecordName.
 */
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

const char* HiveRecordName(RegistryHive hive)
{
    // Any hive other than CurrentUser is recorded as HKEY_LOCAL_MACHINE.
    return hive == RegistryHive::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

std::string UninstallKeyRecord(RegistryHive hive, const std::string& programName)
{
    return std::string(HiveRecordName(hive)) + "\\" + UninstallKeyPath(programName);
}

Result<void> WriteUninstallEntry(const std::string& programName, const std::string& displayName,
                                 const std::string& uninstallString, RegistryHive hive)
{
    const std::string path = UninstallKeyPath(programName);
    // Whether the key was there before decides whether a failed write may remove it again: an
    // entry of an earlier installation is kept.
    const bool existed = RegistryKey::open(hive, path).has_value();
    auto key = TRY(WithContext(RegistryKey::create(hive, path), "cannot create the uninstall key"));
    const std::vector<RegistryValue> values{{"DisplayName", displayName}, {"UninstallString", uninstallString}};
    if (auto written = key.writeValues(values); !written) {
        if (!existed && !RemoveKeyAndEmptyParents(path, hive)) {
            // Nothing more can be undone; the write failure is what is reported.
        }
        return Fail(WithContext(written.error(), "cannot write the uninstall key"));
    }
    return {};
}

bool NamesUninstallerIn(const std::string& uninstallString, const std::string& folder)
{
    for (const char* name : {texts::kUninstallProgram, texts::kUninstallProgramLinux}) {
        const std::string own = folder + name;
        // A path NormalPath rejects compares as "", which never equals own, since own always holds
        // at least a program name.
        if (NormalPath(uninstallString).value_or("") == own)
            return true;
        std::error_code error;
        // equivalent also matches another spelling of the same file; a missing file sets error and
        // counts as no match.
        if (std::filesystem::equivalent(uninstallString, own, error) && !error)
            return true;
    }
    return false;
}

Result<void> RemoveKeyAndEmptyParents(const std::string& keyPath, RegistryHive hive)
{
    auto removed = RegistryKey::remove(hive, keyPath);
    if (!removed && removed.error().kind != Problem::Kind::NotFound)
        return Fail(WithContext(removed.error(), "cannot remove the uninstall key"));
    std::string parent = keyPath;
    // Each step cuts off the last backslash part, and cut > 0 stops before an empty name. For
    // "A\B\C", once C is removed, "A\B" is tried, then "A", then the loop ends.
    for (std::size_t cut = parent.rfind('\\'); cut != std::string::npos && cut > 0; cut = parent.rfind('\\')) {
        parent.resize(cut);
        auto key = RegistryKey::open(hive, parent);
        if (!key)
            break;
        auto values = key->values();
        // A key whose values cannot be read counts as not empty.
        if (!values || !values->empty())
            break;
        // Refused while it still has subkeys: then it stays, and so do its parents.
        if (!RegistryKey::remove(hive, parent))
            break;
    }
    return {};
}

}  // namespace tesselino::setup
