#pragma once
// Path texts of packages. A package was made for a system whose separator is
// the backslash; here both '\' and '/' separate, and paths are built with '/'.
#include "platform/Problem.h"

#include <string>
#include <string_view>
#include <vector>

namespace tesselino::setup {

bool IsSeparator(char c);
// Every backslash turned into '/'.
std::string WithSlashes(std::string_view text);
// Leading, then trailing separators removed.
std::string TrimSeparators(std::string_view text);
// Blanks trimmed at both ends, then leading separators removed.
std::string TrimSubfolder(std::string_view text);
// The text with '/' added unless it already ends with a separator.
std::string WithTrailingSlash(std::string_view text);
// Components between separators; empty ones are dropped.
std::vector<std::string> PathComponents(std::string_view text);
// The one form of every path the installer makes, records or judges: '\' and
// '/' both separate, a run of separators is one '/', "." parts are dropped,
// and a ".." part is refused (InvalidInput). A leading and a trailing
// separator stay, as one '/'. The uninstaller accepts a recorded path only
// in this form, so plan and uninstaller always agree.
Result<std::string> NormalPath(std::string_view text);
// True when no component is "..", so the path cannot climb out of the folder
// it is appended to.
bool StaysInside(std::string_view relative);
// A plain file name: not empty, no separator, not "." or "..".
bool IsPlainFileName(std::string_view name);
// A control character: below 0x20, DEL, or U+0080..U+009F (what the bytes
// Windows-1252 leaves undefined become). It would break a line of the
// uninstall data or a desktop entry, or steer a terminal, so no text of a
// package and no name or folder may hold one.
bool HasControlCharacter(std::string_view text);
// The text with every control character shown as \xNN, for messages.
std::string VisibleText(std::string_view text);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);
std::string UpperAscii(std::string_view text);

}  // namespace tesselino::setup
