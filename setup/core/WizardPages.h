#pragma once
// The wizard's pages as the installer's sequence sees them. The windows
// implement it; tests script it.
#include "setup/core/Package.h"

#include <string>
#include <vector>

namespace tesselino::setup {

// What the page's buttons report.
enum class PageResult { Back = 1, Next = 2, Cancel = 3 };

class WizardPages {
public:
    virtual ~WizardPages() = default;

    // No package: the failure page; the installer ends after it.
    virtual void showFailure() = 0;
    // Several packages: one line per package; chosen is the selected line or -1.
    virtual PageResult showChoice(const std::vector<std::string>& lines, int& chosen) = 0;
    // Draws the product's banner on the background window.
    virtual void showBanner(const Package& package) = 0;
    virtual PageResult showWelcome(const Package& package) = 0;
    // folder: in with the default, out with the edit's text (whatever button).
    virtual PageResult showFolder(const Package& package, std::string& folder) = 0;
    // group: likewise; existingGroups fill the list box.
    virtual PageResult showGroup(const Package& package, const std::vector<std::string>& existingGroups,
                                 std::string& group) = 0;
    // The only way on is "Beenden"; the check boxes' states come back.
    virtual void showFinish(const Package& package, bool& run, bool& help) = 0;
};

}  // namespace tesselino::setup
