/*
 * Replaces a file by writing the bytes to a uniquely named temporary file beside it, flushing them
 * to disk, setting the permissions and only then renaming it over the target. Readers therefore
 * see either the old file or the complete new one. Each failure after the temporary file exists
 * removes it again and returns a message naming the step, the file and the system error.
 */
#include "game/engine/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tesselino {

namespace {

std::string Failure(const char* what, const std::filesystem::path& file)
{
    // Reads errno, so each caller builds its message before close or unlink can overwrite errno.
    return std::string(what) + " \"" + file.string() + "\": " + std::strerror(errno);
}

}  // namespace

std::expected<void, std::string> ReplaceFile(const std::filesystem::path& file,
                                             std::span<const std::uint8_t> bytes)
{
    std::filesystem::path temp = file;
    temp += ".XXXXXX";
    std::string name = temp.string();
    // mkstemp fills in the six X's in place and opens the new file, which lies in the target's own
    // folder, so the final rename stays on one filesystem.
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return std::unexpected(Failure("cannot create a temporary file beside", file));

    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // An interrupted write is retried; a result of zero counts as a failure so the loop cannot
        // spin without progress.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const std::string message = Failure("cannot write", name);
            ::close(fd);
            ::unlink(name.c_str());
            return std::unexpected(message);
        }
        written += static_cast<std::size_t>(n);
    }
    // The rename must not make an incomplete file visible after a crash.
    if (::fsync(fd) != 0 || ::fchmod(fd, 0644) != 0) {
        const std::string message = Failure("cannot flush", name);
        ::close(fd);
        ::unlink(name.c_str());
        return std::unexpected(message);
    }
    if (::close(fd) != 0) {
        const std::string message = Failure("cannot close", name);
        ::unlink(name.c_str());
        return std::unexpected(message);
    }
    if (std::rename(name.c_str(), file.c_str()) != 0) {
        const std::string message = Failure("cannot replace", file);
        ::unlink(name.c_str());
        return std::unexpected(message);
    }
    return {};
}

}  // namespace tesselino
