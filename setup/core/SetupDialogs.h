#pragma once
// Every message and question of the installer goes through this interface:
// the windows show real message boxes, the unattended mode prints, and tests
// script the answers. Texts are UTF-8 with '\n' for a line break.
#include <string>

namespace tesselino::setup {

enum class SetupIcon { Information, Question, Error };

class SetupDialogs {
public:
    virtual ~SetupDialogs() = default;
    // A message box with an OK button.
    virtual void message(const std::string& caption, const std::string& text, SetupIcon icon) = 0;
    // A question with Yes and No, No being the default; true for Yes.
    virtual bool ask(const std::string& caption, const std::string& text) = 0;
};

}  // namespace tesselino::setup
