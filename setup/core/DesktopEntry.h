#pragma once
// Shortcuts are freedesktop desktop entry files.
#include <string>
#include <string_view>
#include <vector>

namespace tesselino::setup {

// A string value with the entry format's escapes (\\, \n, \t, \r, and \s for
// a leading blank).
std::string EscapeDesktopValue(std::string_view value);

// One argument of an Exec line, always quoted: inside the quotes ", `, $ and
// \ get a backslash, and % is doubled so it is no field code. The result is
// still to be escaped as a string value.
std::string QuoteExecArgument(std::string_view argument);

// The whole entry. A program runs directly, with the arguments; any other
// file opens with the desktop's opener.
std::string DesktopEntryText(std::string_view name, std::string_view target, bool targetIsProgram,
                             const std::vector<std::string>& arguments = {});

// The name shown for a link file: its file name without ".desktop" or ".lnk".
std::string LinkDisplayName(std::string_view linkPath);

}  // namespace tesselino::setup
