/*
 * Takes a non-blocking exclusive flock on an open descriptor of the folder and keeps it in a
 * move-only FolderLock. The lock is released when that descriptor is closed, either in the
 * destructor or in move assignment.
 */
#include "platform/FolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tesselino {

Result<FolderLock> FolderLock::Take(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return SystemFail("cannot open the folder \"" + folder + "\" to lock it", error);
    }
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return SystemFail("cannot lock the folder \"" + folder + "\"", error);
    }
    return FolderLock(fd);
}

bool FolderLock::HeldElsewhere(const Problem& problem)
{
    return problem.systemError == EWOULDBLOCK;
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(other.fd_)
{
    // The moved-from object gets -1, so its destructor closes nothing.
    other.fd_ = -1;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

}  // namespace tesselino
