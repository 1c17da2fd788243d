/*
 * Reads whole files and replaces files atomically with POSIX calls. FileDescriptor closes its
 * descriptor on every return path, and its close() lets the writer see a failing close. A write
 * goes to a mkostemp file beside the target and is given the target's mode. It is then synced,
 * closed and only then renamed over the target. Any failure after the temporary file exists
 * removes it.
 */
#include "platform/FileBytes.h"

#include "platform/Problem.h"
#include "platform/WriteAllBytes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tesselino {

namespace {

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
        // After this the destructor closes nothing, since fd_ is -1.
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
    // The umask can only be read by setting it, so it is set to 0 and restored at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

Result<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path, std::size_t maxBytes)
{
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        return SystemFail("cannot open \"" + path + "\"", errno);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return SystemFail("cannot read \"" + path + "\"", errno);
    if (!S_ISREG(info.st_mode))
        return Fail("\"" + path + "\" is not a regular file", Problem::Kind::InvalidInput);
    // The size from fstat is checked before allocating; the default limit is 1 GiB.
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return Fail("\"" + path + "\" is too large (" + std::to_string(info.st_size) + " bytes)",
                    Problem::Kind::TooLarge);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0) {
            // An interrupted read is retried.
            if (errno == EINTR)
                continue;
            return SystemFail("cannot read \"" + path + "\"", errno);
        }
        if (got == 0)
            break;  // the file shrank while we read it
        done += static_cast<std::size_t>(got);
    }
    // Shrinks the vector to what was read if the file got shorter.
    bytes.resize(done);
    return bytes;
}

Result<void> WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes)
{
    // Renaming over a device or pipe would destroy it instead of writing into it.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
        return Fail("cannot replace \"" + path + "\": it is not a regular file", Problem::Kind::InvalidInput);
    const mode_t mode = ModeForTarget(path);
    // mkostemp replaces the six X with unique characters; the file sits in the target's folder so
    // that rename stays on one file system.
    std::string temp = path + ".tmpXXXXXX";
    FileDescriptor file(::mkostemp(temp.data(), O_CLOEXEC));
    if (file.get() < 0)
        return SystemFail("cannot create a file beside \"" + path + "\"", errno);
    auto fail = [&](const char* what) {
        // errno is saved first, because unlink may change it.
        const int error = errno;
        ::unlink(temp.c_str());
        return SystemFail(what + (" \"" + path + "\""), error);
    };

    if (!WriteAllBytes(file.get(), bytes))
        return fail("cannot write");
    // The bytes are synced before the rename, so the name points to the new content only once it
    // is written.
    if (::fchmod(file.get(), mode) != 0 || ::fsync(file.get()) != 0)
        return fail("cannot write");
    if (file.close() != 0)
        return fail("cannot write");
    if (::rename(temp.c_str(), path.c_str()) != 0)
        return fail("cannot replace");
    return {};
}

}  // namespace tesselino
