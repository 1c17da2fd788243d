#include "platform/FileBytes.h"

#include "platform/WriteAllBytes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tesselino {

namespace {

std::string SystemError(const std::string& what, const std::string& path, int error,
                        int* systemError)
{
    if (systemError)
        *systemError = error;
    return what + " \"" + path + "\": " + std::strerror(error);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now so that a failing close (a full disk on some file systems) is seen.
    int close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// New files get the usual rights (0666 less the umask); a replaced file keeps its own.
mode_t ModeForTarget(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::expected<std::vector<std::uint8_t>, std::string> ReadFileBytes(const std::string& path,
                                                                    std::size_t maxBytes,
                                                                    int* systemError)
{
    if (systemError)
        *systemError = 0;
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        return std::unexpected(SystemError("cannot open", path, errno, systemError));
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return std::unexpected(SystemError("cannot read", path, errno, systemError));
    if (!S_ISREG(info.st_mode))
        return std::unexpected("\"" + path + "\" is not a regular file");
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return std::unexpected("\"" + path + "\" is too large (" + std::to_string(info.st_size) +
                               " bytes)");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::unexpected(SystemError("cannot read", path, errno, systemError));
        }
        if (got == 0)
            break;  // the file shrank while we read it
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

std::expected<void, std::string> WriteFileAtomically(const std::string& path,
                                                     std::span<const std::uint8_t> bytes,
                                                     int* systemError)
{
    if (systemError)
        *systemError = 0;
    // Renaming over a device or pipe would destroy it instead of writing into it.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
        return std::unexpected("cannot replace \"" + path + "\": it is not a regular file");
    const mode_t mode = ModeForTarget(path);
    std::string temp = path + ".tmpXXXXXX";
    FileDescriptor file(::mkostemp(temp.data(), O_CLOEXEC));
    if (file.get() < 0)
        return std::unexpected(SystemError("cannot create a file beside", path, errno, systemError));
    auto fail = [&](const char* what) {
        const int error = errno;
        ::unlink(temp.c_str());
        return std::unexpected(SystemError(what, path, error, systemError));
    };
    if (!WriteAllBytes(file.get(), bytes))
        return fail("cannot write");
    if (::fchmod(file.get(), mode) != 0 || ::fsync(file.get()) != 0)
        return fail("cannot write");
    if (file.close() != 0)
        return fail("cannot write");
    if (::rename(temp.c_str(), path.c_str()) != 0)
        return fail("cannot replace");
    return {};
}

}  // namespace tesselino
