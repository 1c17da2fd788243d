#include "platform/AccountName.h"

#include <pwd.h>
#include <unistd.h>

namespace tesselino {

std::string AccountName()
{
    const passwd* entry = ::getpwuid(::geteuid());
    if (!entry)
        return {};
    // The full name is the first comma-separated part of the comment field.
    std::string full = entry->pw_gecos ? entry->pw_gecos : "";
    full = full.substr(0, full.find(','));
    return full.empty() ? std::string(entry->pw_name ? entry->pw_name : "") : full;
}

}  // namespace tesselino
