/*
 * Implements the wizard page interface with Qt windows. It keeps references to the background
 * window, which parents every page and receives the banner, and to the dialogs that report link
 * errors.
 */
#pragma once
// The wizard's pages as modal windows over the background window.
#include "setup/core/WizardPages.h"

#include <functional>

namespace tesselino::setup {

class SetupDialogs;
class TformMain;

class QtWizardPages : public WizardPages {
public:
    QtWizardPages(TformMain& background, SetupDialogs& dialogs);

    void showFailure() override;
    PageResult showChoice(const std::vector<std::string>& lines, int& chosen) override;
    void showBanner(const Package& package) override;
    PageResult showWelcome(const Package& package) override;
    PageResult showFolder(const Package& package, std::string& folder) override;
    PageResult showGroup(const Package& package, const std::vector<std::string>& existingGroups,
                         std::string& group) override;
    void showFinish(const Package& package, bool& run, bool& help) override;

private:
    // Referenced, not owned: the background window and the dialogs must outlive every page call.
    TformMain& background_;
    SetupDialogs& dialogs_;
};

}  // namespace tesselino::setup
