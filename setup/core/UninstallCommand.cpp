/*
 * Drives one uninstall: Uninstaller::load reads the records, write access to the install folder is
 * checked, the user is asked unless confirmed, and then run removes everything and the result goes
 * through the dialogs. Unreadable records and an incomplete run give UninstallIncomplete. Missing
 * rights and a declined question give UninstallRefused. Only a complete run gives
 * UninstallRemoved.
 */
#include "setup/core/UninstallCommand.h"

#include "setup/core/SetupTexts.h"
#include "setup/core/Uninstaller.h"

#include <unistd.h>

namespace tesselino::setup {

int RunUninstallCommand(const std::filesystem::path& folder, const SetupPlaces& places, bool confirmed,
                        SetupDialogs& dialogs, std::ostream& out)
{
    auto uninstaller = Uninstaller::load(folder, places);
    if (!uninstaller) {
        dialogs.message(texts::kUninstallCaption,
                        texts::UnreadableRecords(Uninstaller::dataFilePath(folder), uninstaller.error()),
                        SetupIcon::Error);
        return UninstallIncomplete;
    }
    // Without the right to change the folder nothing could go; say so before asking.
    const std::string installFolder = uninstaller->installFolder();
    // access uses the real user and group IDs. Removing names from a folder needs write permission
    // on that folder.
    if (::access(installFolder.c_str(), W_OK) != 0) {
        dialogs.message(texts::kUninstallCaption, texts::NoRightsToUninstall(uninstaller->displayName(), installFolder),
                        SetupIcon::Error);
        return UninstallRefused;
    }
    if (!confirmed && !dialogs.ask(texts::kUninstallCaption, texts::UninstallQuestion(uninstaller->displayName()))) {
        out << texts::kNothingRemoved << "\n";
        return UninstallRefused;
    }

    const UninstallResult result = uninstaller->run(out);
    if (!result.complete) {
        dialogs.message(texts::kUninstallCaption, texts::UninstallIncompleteText(result), SetupIcon::Error);
        return UninstallIncomplete;
    }
    dialogs.message(texts::kUninstallCaption, texts::Uninstalled(result.displayName), SetupIcon::Information);
    return UninstallRemoved;
}

}  // namespace tesselino::setup
