#pragma once
// The rules every name and folder must keep before the installer uses it. A
// package is outside input, and so is what the user types: a text that breaks
// a rule is found here, before anything is written, and the wizard names it.
#include "platform/Problem.h"
#include "setup/core/Package.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tesselino::setup {

// Which text was refused.
enum class TextField {
    ProgramName,
    ProgramVersion,
    Subtitle,
    Homepage,
    InstallFolder,
    ProgramGroup,
    RegistryText,
    FileName,
    Subfolder,
    StartMenuName,
    DesktopName,
    ChosenFolder,    // typed on the folder page
    ChosenGroup,     // typed on the group page
    ExistingFolder,  // a folder on disk on the way to a file or link
    Destination,     // a full path the uninstall data must hold
};

enum class TextFault {
    ControlCharacter,  // below 0x20, DEL or C1
    ClimbsOut,         // a ".." component
    NotPlainName,      // empty, ".", ".." or with a separator
    Empty,
    NotFullPath,   // a chosen folder that does not start at the root
    SymbolicLink,  // an existing folder that is a link
    NotStorable,   // no Windows-1252 form
    NotKeyName,    // a product name with a separator, or "." or ".."
};

struct RefusedText {
    TextField field;
    TextFault fault;
    std::string text;
    std::size_t entry = 0;  // 1-based file number; 0 for the package's own texts
};

// Every text of the package that the installer would refuse, in table order:
// the header's texts, then each entry's. Empty when the package is usable.
std::vector<RefusedText> RefusedTexts(const Package& package);
// The install folder and program group the user chose.
std::vector<RefusedText> RefusedInstallFolder(const std::string& folder);
std::vector<RefusedText> RefusedProgramGroup(const std::string& group);

// English, for tools and logs: "file 3: start-menu name "a\x0Ab" holds a control character".
std::string DescribeRefusal(const RefusedText& refused);

}  // namespace tesselino::setup
