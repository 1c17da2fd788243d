#pragma once
// Texts inside packages and the uninstall data are Windows-1252; the
// installer works in UTF-8. The conversion happens here, at the file boundary.
#include "platform/Problem.h"

#include <string>
#include <string_view>

namespace tesselino::setup {

std::string FromPackageText(std::string_view windows1252);
// Fails when a character has no Windows-1252 form.
Result<std::string> ToPackageText(std::string_view utf8);

}  // namespace tesselino::setup
