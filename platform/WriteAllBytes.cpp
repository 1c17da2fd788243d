/*
 * Writes a span to a file descriptor in a loop, advancing past each partial write until nothing is
 * left.
 */
#include "platform/WriteAllBytes.h"

#include <cerrno>
#include <unistd.h>

namespace tesselino {

Result<void> WriteAllBytes(int fd, std::span<const std::uint8_t> bytes)
{
    const std::uint8_t* data = bytes.data();
    std::size_t size = bytes.size();
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            // A write interrupted by a signal before writing anything returns EINTR, so the same
            // remainder is tried again.
            if (errno == EINTR)
                continue;
            return SystemFail("cannot write", errno);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return {};
}

}  // namespace tesselino
