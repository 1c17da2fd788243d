#pragma once
// The installer's messages as real message boxes, with German buttons.
#include "setup/core/SetupDialogs.h"

namespace tesselino::setup {

class QtSetupDialogs : public SetupDialogs {
public:
    void message(const std::string& caption, const std::string& text, SetupIcon icon) override;
    bool ask(const std::string& caption, const std::string& text) override;
};

}  // namespace tesselino::setup
