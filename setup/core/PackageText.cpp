#include "setup/core/PackageText.h"

#include "platform/Windows1252.h"

namespace tesselino::setup {

std::string FromPackageText(std::string_view windows1252)
{
    return Windows1252ToUtf8(windows1252);
}

Result<std::string> ToPackageText(std::string_view utf8)
{
    std::string converted = Utf8ToWindows1252(utf8);
    // The converter writes '?' for what it cannot hold; a round trip shows it.
    if (Windows1252ToUtf8(converted) != utf8)
        return Fail("a character has no Windows-1252 form", Problem::Kind::Unsupported);
    return converted;
}

}  // namespace tesselino::setup
