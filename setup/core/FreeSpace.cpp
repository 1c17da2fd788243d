/*
 * Finds free space by calling statvfs on the folder and, while that fails, on each parent in turn.
 */
#include "setup/core/FreeSpace.h"

#include <sys/statvfs.h>

namespace tesselino::setup {

std::optional<std::uint64_t> FreeSpace(const std::string& folder)
{
    std::string at = folder;
    while (!at.empty()) {
        struct statvfs info {};
        // f_bavail counts the blocks free to unprivileged users, in units of f_frsize.
        if (::statvfs(at.c_str(), &info) == 0)
            return std::uint64_t{info.f_bavail} * info.f_frsize;
        while (!at.empty() && at.back() == '/')
            at.pop_back();
        const std::size_t slash = at.rfind('/');
        // "/a/b/" steps to "/a/", then to "/"; after "/", or from a name with no slash, the text
        // empties and the search ends.
        at = slash == std::string::npos ? std::string() : at.substr(0, slash + 1);
    }
    return std::nullopt;
}

}  // namespace tesselino::setup
