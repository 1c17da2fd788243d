/*
 * Reads XDG_DATA_HOME, falls back to HOME plus /.local/share, then trims trailing slashes.
 */
#include "platform/XdgDataHome.h"

#include <cstdlib>

namespace tesselino {

std::string XdgDataHome()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base = data ? data : "";
    if (base.empty() || base.front() != '/') {
        const char* home = std::getenv("HOME");
        base = std::string(home ? home : "") + "/.local/share";
    }
    // A lone "/" is kept, while "/data//" becomes "/data".
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base;
}

}  // namespace tesselino
