#include "setup/core/PackageText.h"

namespace tesselino::setup {

std::string fromPackageText(std::string_view windows1252)
{
    return std::string(windows1252);
}

std::optional<std::string> toPackageText(std::string_view utf8)
{
    return std::string(utf8);
}

} // namespace tesselino::setup
