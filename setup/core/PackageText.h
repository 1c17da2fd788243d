#pragma once
// Texts inside packages and the uninstall data are Windows-1252; the
// installer works in UTF-8. The conversion happens here, at the file boundary.
#include <optional>
#include <string>
#include <string_view>

namespace tesselino::setup {

std::string fromPackageText(std::string_view windows1252);
// Nothing when a character has no Windows-1252 form.
std::optional<std::string> toPackageText(std::string_view utf8);

} // namespace tesselino::setup
