#pragma once
// Path texts of packages. A package was made for a system whose separator is
// the backslash; here both '\' and '/' separate, and paths are built with '/'.
#include <string>
#include <string_view>
#include <vector>

namespace tesselino::setup {

bool isSeparator(char c);
// Every backslash turned into '/'.
std::string withSlashes(std::string_view text);
// Leading, then trailing separators removed.
std::string trimSeparators(std::string_view text);
// Blanks trimmed at both ends, then leading separators removed.
std::string trimSubfolder(std::string_view text);
// The text with '/' added unless it already ends with a separator.
std::string withTrailingSlash(std::string_view text);
// Components between separators; empty ones are dropped.
std::vector<std::string> pathComponents(std::string_view text);
// True when no component is "..", so the path cannot climb out of the folder
// it is appended to.
bool staysInside(std::string_view relative);
// A plain file name: not empty, no separator, not "." or "..".
bool isPlainFileName(std::string_view name);
// A character below 0x20 or DEL: it would break a line of the uninstall data
// or a desktop entry, so no name or folder may hold one.
bool hasControlCharacter(std::string_view text);
// The text with every control character shown as \xNN, for messages.
std::string visibleText(std::string_view text);
bool endsWithNoCase(std::string_view text, std::string_view suffix);
std::string upperAscii(std::string_view text);

}  // namespace tesselino::setup
